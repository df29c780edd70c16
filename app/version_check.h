#pragma once
#include <string>

namespace desk {

// The forum page that carries the current version, fragment included.
std::string version_page_address();

// The version a page states: the text between its first "【版本号" and the first "】" after
// it, searched in the page converted from UTF-8 to GBK; empty when either is missing.
std::string page_version(const std::string& utf8_page);

// Starts fetching the version page on a thread of its own, so that its answer is on its way
// while the program sets itself up; check_version takes that answer at its own step.
void start_version_page_fetch();

// Compares the page's version with program_version, waiting here for the fetch started
// ahead, or fetching the page now when none was. On any difference, an unreachable page
// included, tells the user to update, opens the page and destroys LoginWindow, which ends
// the program. Gives true when start-up may go on.
bool check_version();

}  // namespace desk
