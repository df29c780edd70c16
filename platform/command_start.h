#pragma once
#include <string>
#include <vector>

namespace desk {

// Starts a program without waiting for it, with its arguments as given (no shell, so a path
// with spaces stays one argument). A name without "/" is looked up in the run directory
// first, then on PATH. True when the program was found and launched.
bool start_command(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace desk
