#pragma once
#include <string>

struct st_mysql;

namespace desk {

// Server-wide named locks (GET_LOCK), each named by an SQL expression. The server frees a lock
// when the session holding it ends, so a second connection that takes it knows that session
// is over.

// True when the lock is held; false when another session kept it past the wait (which stays
// below the client's read time-out), or the statement failed.
bool take_named_lock(st_mysql* connection, const std::string& name_expression);

void release_named_lock(st_mysql* connection, const std::string& name_expression);

}  // namespace desk
