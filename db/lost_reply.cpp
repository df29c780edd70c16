#include "db/lost_reply.h"

#include "app/program_state.h"
#include "db/connection.h"
#include "db/named_lock.h"
#include "db/select_rows.h"
#include "db/statement.h"

#include <errmsg.h>
#include <mysql.h>

namespace desk {

namespace {

// A lock named after the session, which the server holds until the session ends. Session ids
// are unique on the server while the session lives, so no other session should hold the name:
// the lock is taken without waiting. Empty when it could not be had.
std::string hold_session_lock(MYSQL* connection)
{
    if (!connection)
        return {};
    const std::string name = "'desk-session-" + std::to_string(mysql_thread_id(connection)) + "'";
    return take_named_lock(connection, name, LockWait::none) == LockTaken::held ? name : std::string();
}

}  // namespace

bool reply_lost(MYSQL* connection)
{
    if (!connection)
        return false;
    const unsigned error = mysql_errno(connection);
    return error == CR_SERVER_LOST || error == CR_SERVER_GONE_ERROR;
}

Settled run_change(std::string_view statement, const std::function<Settled(MYSQL*)>& check)
{
    MYSQL* connection = program_state().database_connection;
    const std::string session_lock = hold_session_lock(connection);
    // A connection that went with the lock's statement never carried the change. A server that
    // will not lock (or a name some other program took) does not stop the change: only its lost
    // reply cannot be settled then.
    const bool lost_before_change = session_lock.empty() && reply_lost(connection);
    if (!lost_before_change && run_statement(connection, statement))
        return Settled::done;
    if (!reply_lost(connection))
        return Settled::not_done;
    close_database();
    if (lost_before_change)
        return Settled::not_done;
    if (session_lock.empty())
        return Settled::unknown;
    return settle_lost_reply([&session_lock](MYSQL*) { return session_lock; }, check);
}

Settled settle_lost_reply(const std::function<std::string(MYSQL*)>& lock_name,
                          const std::function<Settled(MYSQL*)>& check)
{
    MYSQL* connection = open_signed_in_connection();
    if (!connection)
        return Settled::unknown;
    Settled outcome = Settled::unknown;
    const std::string lock = lock_name(connection);
    if (take_named_lock(connection, lock) == LockTaken::held) {
        outcome = check(connection);
        release_named_lock(connection, lock);
    }
    mysql_close(connection);
    return outcome;
}

Settled settled_by_count(MYSQL* connection, std::string_view count_statement, std::string_view done_count,
                         std::string_view not_done_count)
{
    const std::optional<ResultSet> result = select_rows(connection, count_statement);
    if (!result)
        return Settled::unknown;
    const std::string count = result->field(0);
    if (count == done_count)
        return Settled::done;
    return count == not_done_count ? Settled::not_done : Settled::unknown;
}

}  // namespace desk
