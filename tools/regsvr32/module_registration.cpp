#include "tools/regsvr32/module_registration.h"

#include "platform/file_trust.h"
#include "platform/gbk.h"
#include "report/class_registry.h"
#include "report/engine/engine_interface.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>

namespace desk {

RegistrationOutcome register_module(const std::string& module_path, std::string& problem)
{
    char absolute[PATH_MAX];
    if (!::realpath(module_path.c_str(), absolute)) {
        problem = "cannot find " + module_path;
        return RegistrationOutcome::not_loadable;
    }
    // Loading runs the module's code: never a file that another user could have put there.
    if (!trusted_file(absolute)) {
        problem = gbk_to_utf8(untrusted_file_message(absolute));
        return RegistrationOutcome::untrusted;
    }
    // Loaded for the check only; the program loads it again when it first prints. It stays
    // mapped until the command ends: the engine brings Qt's GUI library, which is not made to be
    // unloaded from a running process.
    void* module = ::dlopen(absolute, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!module) {
        const char* why = ::dlerror();
        problem = "cannot load " + std::string(absolute) + ": " + (why ? why : "unknown error");
        return RegistrationOutcome::not_loadable;
    }
    auto class_name = reinterpret_cast<gregn6_class_name_fn>(::dlsym(module, GREGN6_CLASS_NAME_SYMBOL));
    const bool creates = ::dlsym(module, GREGN6_CREATE_REPORT_SYMBOL) != nullptr;
    const bool engine = class_name && creates && class_name() && std::strcmp(class_name(), "GridppReport") == 0;
    ::dlclose(module);
    if (!engine) {
        problem = std::string(absolute) + " is no report engine module";
        return RegistrationOutcome::not_an_engine;
    }
    if (!register_class("GridppReport", absolute)) {
        problem = "cannot write the class registry " + class_registry_path();
        return RegistrationOutcome::registry_unwritable;
    }
    return RegistrationOutcome::registered;
}

}  // namespace desk
