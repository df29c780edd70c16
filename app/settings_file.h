#pragma once
#include <string>

namespace desk {

// The settings file ini.ini in the run directory. It remembers the last granted account and
// password and records that the report engine's registration was started.
std::string settings_file_path();

}  // namespace desk
