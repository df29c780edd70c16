#include "db/connection.h"

#include "app/program_state.h"
#include "app/settings.h"
#include "platform/gbk.h"
#include "platform/messages.h"

#include <mysql.h>

namespace desk {

namespace {

constexpr unsigned database_port = 3306;

}  // namespace

bool connect_database()
{
    ProgramState& state = program_state();
    MYSQL* connection = mysql_init(nullptr);
    if (connection) {
        // The character set goes through the API, so that escaping knows GBK's two-byte
        // characters whose second byte is a backslash.
        mysql_options(connection, MYSQL_SET_CHARSET_NAME, "gbk");
        const unsigned timeout = settings().db_timeout_seconds;
        mysql_options(connection, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
        mysql_options(connection, MYSQL_OPT_READ_TIMEOUT, &timeout);
        mysql_options(connection, MYSQL_OPT_WRITE_TIMEOUT, &timeout);
        if (!mysql_real_connect(connection, state.server_host.c_str(), state.database_user.c_str(),
                                state.database_password.c_str(), state.database_user.c_str(), database_port,
                                nullptr, 0)) {
            mysql_close(connection);
            connection = nullptr;
        }
    }
    state.database_connection = connection;
    if (!connection) {
        show_message(gbk("连接服务器失败404！ ") + utf8_to_gbk(settings().home_page) + gbk(" 提问！"));
        return false;
    }
    mysql_query(connection, "set names GBK");
    return true;
}

void close_database()
{
    // The handle is freed; the value keeps naming it until the next connect overwrites it,
    // and nothing reads it in between.
    if (program_state().database_connection)
        mysql_close(program_state().database_connection);
}

}  // namespace desk
