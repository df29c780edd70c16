#pragma once
#include <string>

namespace desk {

// The report layout of the printed delivery note, in the report engine's JSON form: GBK,
// lines ending in CR LF, nesting indented by tabs. It is the initial text of the delivery-note
// window's hidden box 编辑框_打印模板, from which every print loads it.
std::string print_template();

}  // namespace desk
