/*
 * Each form without a connection forwards to the connection form with database_connection; running
 * a statement and storing a result both show the busy sign.
 */
#include "db/statement.h"

#include "app/program_state.h"
#include "platform/busy_sign.h"

#include <mysql.h>

namespace desk {

std::string escape_text(std::string_view gbk_text)
{
    return escape_text(program_state().database_connection, gbk_text);
}

std::string escape_text(MYSQL* connection, std::string_view gbk_text)
{
    // Only the connection knows its character set; without one nothing can be escaped, and
    // nothing is sent either, since run_statement refuses a missing connection.
    if (!connection)
        return {};
    // Escaping at most doubles each byte, plus the terminating zero the client writes: 5 bytes
    // need 11.
    std::string out(gbk_text.size() * 2 + 1, '\0');
    const unsigned long n = mysql_real_escape_string(connection, out.data(), gbk_text.data(), gbk_text.size());
    // The client gives -1 when escaping fails, and the empty text is returned then.
    if (n == static_cast<unsigned long>(-1))
        return {};
    out.resize(n);
    return out;
}

std::string string_literal(std::string_view gbk_text)
{
    return string_literal(program_state().database_connection, gbk_text);
}

std::string string_literal(MYSQL* connection, std::string_view gbk_text)
{
    return "'" + escape_text(connection, gbk_text) + "'";
}

bool run_statement(std::string_view statement)
{
    return run_statement(program_state().database_connection, statement);
}

bool run_statement(MYSQL* connection, std::string_view statement)
{
    const BusySign busy;
    // With no connection nothing is sent; the explicit length lets a statement hold any bytes.
    return connection && mysql_real_query(connection, statement.data(), statement.size()) == 0;
}

ResultSet store_result()
{
    return store_result(program_state().database_connection);
}

ResultSet use_result()
{
    MYSQL* connection = program_state().database_connection;
    // Rows are then fetched from the server as next_row steps, so the connection must not run
    // another statement until they are read.
    return ResultSet(connection ? mysql_use_result(connection) : nullptr);
}

ResultSet store_result(MYSQL* connection)
{
    const BusySign busy;
    return ResultSet(connection ? mysql_store_result(connection) : nullptr);
}

std::string last_error_text()
{
    MYSQL* connection = program_state().database_connection;
    return connection ? mysql_error(connection) : std::string();
}

unsigned last_error_number()
{
    MYSQL* connection = program_state().database_connection;
    // Without a connection this reads 0, the same as no error.
    return connection ? mysql_errno(connection) : 0;
}

}  // namespace desk
