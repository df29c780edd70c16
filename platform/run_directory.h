#pragma once
#include <string>

namespace desk {

// The directory of the executable, without a trailing "/". Tests set their own.
std::string run_directory();
void set_run_directory(const std::string& directory);

}  // namespace desk
