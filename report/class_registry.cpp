#include "report/class_registry.h"

#include "platform/ini_file.h"

#include <cstdlib>
#include <sys/stat.h>

namespace desk {

namespace {

std::string config_home()
{
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        return xdg;
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.config";
}

}  // namespace

std::string class_registry_path()
{
    return config_home() + "/desk/classes.ini";
}

bool register_class(const std::string& class_name, const std::string& module_path)
{
    const std::string base = config_home();
    ::mkdir(base.c_str(), 0700);
    ::mkdir((base + "/desk").c_str(), 0700);
    return write_ini_value(class_registry_path(), class_name, "module", module_path);
}

std::string registered_module(const std::string& class_name)
{
    return read_ini_value(class_registry_path(), class_name, "module");
}

}  // namespace desk
