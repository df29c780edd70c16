#pragma once
#include <string>
#include <vector>

namespace desk::service {

// The service's pages, UTF-8 HTML.

// The forum thread that announces the current version: one "【版本号X】" per entry, in order
// (the program reads the first); none for an empty list.
std::string forum_page(const std::vector<std::string>& versions);

// The demo page shown in the login window's browser box.
std::string demo_page();

// The home page, where accounts are registered.
std::string home_page();

}  // namespace desk::service
