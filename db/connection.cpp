#include "db/connection.h"

#include "app/program_state.h"
#include "app/settings.h"
#include "platform/busy_sign.h"
#include "platform/gbk.h"
#include "platform/messages.h"

#include <mysql.h>

namespace desk {

namespace {

constexpr unsigned database_port = 3306;

// All-or-nothing saving and the failure messages rely on the server refusing a value too long
// for its column instead of cutting it, whatever the server's global mode is. Sent as part of
// the connect: a session that cannot be made strict is no connection.
constexpr const char* strict_session = "SET SESSION sql_mode = 'STRICT_ALL_TABLES,NO_ENGINE_SUBSTITUTION'";

}  // namespace

MYSQL* open_signed_in_connection()
{
    const BusySign busy;
    const ProgramState& state = program_state();
    MYSQL* connection = mysql_init(nullptr);
    if (!connection)
        return nullptr;
    // The character set goes through the API, so that escaping knows GBK's two-byte
    // characters whose second byte is a backslash.
    mysql_options(connection, MYSQL_SET_CHARSET_NAME, "gbk");
    mysql_options(connection, MYSQL_INIT_COMMAND, strict_session);
    const unsigned timeout = settings().db_timeout_seconds;
    mysql_options(connection, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    mysql_options(connection, MYSQL_OPT_READ_TIMEOUT, &timeout);
    mysql_options(connection, MYSQL_OPT_WRITE_TIMEOUT, &timeout);
    if (!mysql_real_connect(connection, state.server_host.c_str(), state.database_user.c_str(),
                            state.database_password.c_str(), state.database_user.c_str(), database_port, nullptr,
                            0)) {
        mysql_close(connection);
        return nullptr;
    }
    mysql_query(connection, "set names GBK");
    return connection;
}

bool connect_database()
{
    MYSQL* connection = open_signed_in_connection();
    program_state().database_connection = connection;
    if (!connection) {
        show_message(gbk("连接服务器失败404！ ") + utf8_to_gbk(settings().home_page) + gbk(" 提问！"));
        return false;
    }
    return true;
}

void close_database()
{
    if (MYSQL* connection = program_state().database_connection) {
        program_state().database_connection = nullptr;
        mysql_close(connection);
    }
}

}  // namespace desk
