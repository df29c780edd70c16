#pragma once
#include <optional>
#include <string>

namespace desk {

// The column of 打印送货单 that a search column text names, letter case aside, spelled as the
// table spells it (GBK); none when the text names no column. Only a name from this list ever
// reaches a statement, never the text the user typed.
std::optional<std::string> note_search_column(const std::string& gbk_text);

}  // namespace desk
