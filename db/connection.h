#pragma once

namespace desk {

// Opens the connection of one user action with the signed-in credentials (port 3306, the
// client's character set GBK, bounded time-outs) into database_connection and sends
// "set names GBK". On failure it shows its own message and gives false; the caller ends.
bool connect_database();

// Closes the connection of database_connection; the value itself stays as it is.
void close_database();

}  // namespace desk
