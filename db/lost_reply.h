#pragma once
#include <functional>
#include <string>
#include <string_view>

struct st_mysql;

namespace desk {

// What a change whose reply was lost turned out to have done.
enum class Settled {
    done,      // the server carried it out
    not_done,  // the server did not
    unknown,   // no one can tell now
};

// Whether the last statement failed because the connection went while it was under way: the
// server may have carried it out all the same.
bool reply_lost(st_mysql* connection);

// Runs a statement that changes data on database_connection. Should its reply be lost, the
// connection is closed and `check` settles the outcome on a new connection once the lost
// session has ended (its session lock, taken before the statement, tells when); where the
// server will not grant that lock the statement runs all the same, and a lost reply is unknown.
// A refusal leaves the connection open, so the caller can still read why the server refused;
// a connection that went is closed, and database_connection holds none.
Settled run_change(std::string_view statement, const std::function<Settled(st_mysql*)>& check);

// Finds out on a new connection of the signed-in user what a statement whose reply was lost
// did. Under the lock the lost session held (its name expression, built for the new
// connection), which is free only once that session has ended, `check` looks at the table.
// unknown when no connection or lock can be had, or the check cannot tell. Shows nothing.
Settled settle_lost_reply(const std::function<std::string(st_mysql*)>& lock_name,
                          const std::function<Settled(st_mysql*)>& check);

// A check by counting rows: done when the count statement gives `done_count`, not_done when it
// gives `not_done_count`, unknown otherwise.
Settled settled_by_count(st_mysql* connection, std::string_view count_statement, std::string_view done_count,
                         std::string_view not_done_count);

}  // namespace desk
