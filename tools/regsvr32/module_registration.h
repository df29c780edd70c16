#pragma once
#include <string>

namespace desk {

enum class RegistrationOutcome {
    registered,
    not_loadable,   // missing, unreadable or no shared library
    not_an_engine,  // loads, but lacks the engine's entry points or names another class
    untrusted,      // owned by another user, or writable by group or others: never loaded
    registry_unwritable,
};

// Loads the module, checks that it is a report engine and records its absolute path in the
// per-user class registry under its class. `problem` says what went wrong, for the user.
RegistrationOutcome register_module(const std::string& module_path, std::string& problem);

}  // namespace desk
