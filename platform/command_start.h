#pragma once
#include <string>
#include <vector>

namespace desk {

struct CommandStartResult {
    bool started = false;
    // A program found in the run directory that another user could have written or replaced
    // (platform/file_trust.h): it is not started, nor one of the same name elsewhere.
    std::string untrusted_program;
};

// Starts a program without waiting for it, with its arguments as given (no shell, so a path
// with spaces stays one argument). A name without "/" is looked up in the run directory
// first, then on PATH. Started when the program was found, trusted where it was found in the
// run directory, and launched.
CommandStartResult start_command(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace desk
