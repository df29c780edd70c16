#pragma once

struct st_mysql;

namespace desk {

// Opens the connection of one user action with the signed-in credentials (port 3306, the
// client's character set GBK, bounded time-outs, a strict session) into database_connection
// and sends "set names GBK". On failure it shows its own message and gives false; the caller
// ends.
bool connect_database();

// Closes the connection of database_connection and clears the value, so that nothing can run
// on a closed connection.
void close_database();

// A connection made as connect_database makes its own, for work that needs a second one (the
// outcome of a commit whose reply was lost); null when none could be made. Shows nothing; the
// caller closes it.
st_mysql* open_signed_in_connection();

}  // namespace desk
