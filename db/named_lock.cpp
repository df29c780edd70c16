/*
 * Takes and releases server named locks with SELECT GET_LOCK and RELEASE_LOCK, reading the
 * server's answer from the stored result.
 */
#include "db/named_lock.h"

#include "app/settings.h"
#include "db/statement.h"

namespace desk {

LockTaken take_named_lock(st_mysql* connection, const std::string& name_expression, LockWait wait)
{
    const unsigned timeout = settings().db_timeout_seconds;
    // Above 2 s the wait is two seconds under the time-out (10 gives 8); otherwise it is 1.
    const unsigned wait_seconds = wait == LockWait::none ? 0 : timeout > 2 ? timeout - 2 : 1;
    if (!run_statement(connection, "SELECT GET_LOCK(" + name_expression + ", " + std::to_string(wait_seconds) + ")"))
        return LockTaken::failed;
    // 1 taken, 0 timed out, NULL (read as empty) for an error inside the server.
    const std::string taken = store_result(connection).field(0);
    return taken == "1" ? LockTaken::held : taken == "0" ? LockTaken::busy : LockTaken::failed;
}

void release_named_lock(st_mysql* connection, const std::string& name_expression)
{
    // Storing the result consumes it, so the connection can take its next statement.
    if (run_statement(connection, "SELECT RELEASE_LOCK(" + name_expression + ")"))
        store_result(connection);
}

}  // namespace desk
