#pragma once
#include <string>

struct st_mysql;

namespace desk {

// Why the server refused the last statement on the connection, as a reason the user can act
// on (GBK, Chinese), naming the field: a value too long for its column, or a character its
// column cannot hold. Empty for any other error, or none. Read it before the next statement.
// Each action's failure message is its own text followed by this reason.
std::string refusal_reason(st_mysql* connection);

}  // namespace desk
