#include "report/class_registry.h"

#include "platform/file_trust.h"
#include "platform/ini_file.h"

#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace desk {

namespace {

std::string config_home()
{
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        return xdg;
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        // Never a shared directory such as /tmp: whoever could write the registry there would
        // choose the module this program loads.
        const passwd* user = ::getpwuid(::getuid());
        home = user && user->pw_dir && *user->pw_dir ? user->pw_dir : nullptr;
    }
    return home ? std::string(home) + "/.config" : std::string();
}

}  // namespace

std::string class_registry_path()
{
    const std::string base = config_home();
    return base.empty() ? std::string() : base + "/desk/classes.ini";
}

bool register_class(const std::string& class_name, const std::string& module_path)
{
    const std::string base = config_home();
    if (base.empty())
        return false;  // a user without a home has no registry
    ::mkdir(base.c_str(), 0700);
    ::mkdir((base + "/desk").c_str(), 0700);
    return write_ini_value(class_registry_path(), class_name, "module", module_path);
}

std::string registered_module(const std::string& class_name)
{
    // A registry that another user could have written names no module this program loads.
    const std::string path = class_registry_path();
    if (path.empty() || !trusted_file(path))
        return {};
    return read_ini_value(path, class_name, "module");
}

}  // namespace desk
