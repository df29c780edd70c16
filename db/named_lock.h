#pragma once
#include <string>

struct st_mysql;

namespace desk {

// Server-wide named locks (GET_LOCK), each named by an SQL expression. The server frees a lock
// when the session holding it ends, so a second connection that takes it knows that session
// is over.

enum class LockTaken {
    held,    // the lock is this session's
    busy,    // another session kept it past the wait
    failed,  // the statement failed: the server refused it, or the connection went
};

enum class LockWait {
    below_read_timeout,  // for a lock another session may hold for a while; a busy lock ends as
                         // busy instead of a dropped connection
    none,                // for a lock no other session should ever hold
};

LockTaken take_named_lock(st_mysql* connection, const std::string& name_expression,
                          LockWait wait = LockWait::below_read_timeout);

void release_named_lock(st_mysql* connection, const std::string& name_expression);

}  // namespace desk
