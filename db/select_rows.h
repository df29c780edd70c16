#pragma once
#include "db/result_set.h"

#include <optional>
#include <string_view>

struct st_mysql;

namespace desk {

// Runs a SELECT on database_connection and stores its rows. None when the server refused the
// statement or its rows never arrived: a read that failed is never taken for one that found
// no rows.
std::optional<ResultSet> select_rows(std::string_view statement);

// The same on a connection of the caller's own (a second connection that settles a lost reply).
std::optional<ResultSet> select_rows(st_mysql* connection, std::string_view statement);

}  // namespace desk
