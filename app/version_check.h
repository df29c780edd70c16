#pragma once
#include <string>

namespace desk {

// The forum page that carries the current version, fragment included.
std::string version_page_address();

// The version a page states: the text between its first "【版本号" and the first "】" after
// it, searched in the page converted from UTF-8 to GBK; empty when either is missing.
std::string page_version(const std::string& utf8_page);

// Compares the page's version with program_version. On any difference, an unreachable page
// included, tells the user to update, opens the page and destroys LoginWindow, which ends
// the program. Gives true when start-up may go on.
bool check_version();

}  // namespace desk
