#include "db/named_lock.h"

#include "app/settings.h"
#include "db/statement.h"

namespace desk {

bool take_named_lock(st_mysql* connection, const std::string& name_expression)
{
    // A busy lock ends as a failure instead of a dropped connection.
    const unsigned timeout = settings().db_timeout_seconds;
    const unsigned wait_seconds = timeout > 2 ? timeout - 2 : 1;
    if (!run_statement(connection, "SELECT GET_LOCK(" + name_expression + ", " + std::to_string(wait_seconds) + ")"))
        return false;
    return store_result(connection).field(0) == "1";
}

void release_named_lock(st_mysql* connection, const std::string& name_expression)
{
    if (run_statement(connection, "SELECT RELEASE_LOCK(" + name_expression + ")"))
        store_result(connection);
}

}  // namespace desk
