#pragma once
#include <string>
#include <string_view>

namespace desk {

// A search text as a LIKE pattern of its own: "%" and "_" keep their LIKE meaning, and a
// backslash, LIKE's escape character, is doubled so that it finds itself. GBK-aware: the
// second byte of a two-byte character (乗 is 81 5C) is never taken for a backslash. The result
// still goes through escape_text before it stands in a statement.
std::string like_pattern_text(std::string_view gbk_text);

// "select * from <table> where `<column>` like '%<text>%'" for the open connection. The table
// and column come from the caller's own lists, never from what the user typed.
std::string contains_search_statement(std::string_view gbk_table, std::string_view gbk_column,
                                      std::string_view gbk_search_text);

}  // namespace desk
