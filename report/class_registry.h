#pragma once
#include <string>

namespace desk {

// The per-user class registry: which module file implements a class. The registration
// command writes it, the program creates its report object from it.
// File: $XDG_CONFIG_HOME/desk/classes.ini (else ~/.config/desk/classes.ini, the home taken
// from the user database when HOME is unset; empty when the user has no home),
// section = class name, key "module" = absolute path of the module.
std::string class_registry_path();
bool register_class(const std::string& class_name, const std::string& module_path);
// Empty when not registered, and when the registry file is not trusted (platform/file_trust.h).
std::string registered_module(const std::string& class_name);

}  // namespace desk
