/*
 * Runs a SELECT and stores its rows, giving none when either step failed.
 */
#include "db/select_rows.h"

#include "app/program_state.h"
#include "db/statement.h"

#include <mysql.h>

namespace desk {

std::optional<ResultSet> select_rows(std::string_view statement)
{
    return select_rows(program_state().database_connection, statement);
}

std::optional<ResultSet> select_rows(MYSQL* connection, std::string_view statement)
{
    if (!run_statement(connection, statement))
        return std::nullopt;
    ResultSet result = store_result(connection);
    // A store that gave no result can mean either no rows or a failed read; only the error number
    // tells them apart.
    if (mysql_errno(connection) != 0)
        return std::nullopt;
    return result;
}

}  // namespace desk
