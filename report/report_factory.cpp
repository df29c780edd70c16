#include "report/report_factory.h"

#include "app/program_state.h"
#include "platform/file_trust.h"
#include "platform/gbk.h"
#include "platform/messages.h"
#include "platform/run_directory.h"
#include "report/class_registry.h"
#include "report/report_object_holder.h"

#include <cstring>
#include <dlfcn.h>

namespace desk {

namespace {

// Loads the registered module and asks it for a report object; on failure says why.
gregn6::IGridppReport* create_from_registry(void*& module, std::string& problem)
{
    const std::string path = registered_module("GridppReport");
    if (path.empty()) {
        problem = "unregistered";
        return nullptr;
    }
    module = trusted_file(path) ? ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL) : nullptr;
    if (!module) {
        problem = "damaged";
        return nullptr;
    }
    auto class_name = reinterpret_cast<gregn6_class_name_fn>(::dlsym(module, GREGN6_CLASS_NAME_SYMBOL));
    auto create = reinterpret_cast<gregn6_create_report_fn>(::dlsym(module, GREGN6_CREATE_REPORT_SYMBOL));
    const char* name = class_name ? class_name() : nullptr;
    gregn6::IGridppReport* report = nullptr;
    if (name && create && std::strcmp(name, "GridppReport") == 0)
        report = create();
    if (!report) {
        // Nothing of it is in use: unloaded again, so each refused print leaves nothing behind.
        problem = "damaged";
        ::dlclose(module);
        module = nullptr;
    }
    return report;
}

}  // namespace

bool ensure_report_object()
{
    ProgramState& state = program_state();
    if (!state.report_object)
        state.report_object = std::make_unique<ReportObjectHolder>();
    if (state.report_object->holds_object())
        return true;

    void* module = nullptr;
    std::string problem;
    gregn6::IGridppReport* report = create_from_registry(module, problem);
    if (!report) {
        const std::string dll = run_directory() + "/gregn6.dll";
        if (problem == "unregistered")
            show_message(gbk("打印控件未注册，无法打印。请重新启动程序，让它注册打印控件。"));
        else
            show_message(gbk("打印控件已损坏，无法打印。请删除 ") + utf8_to_gbk(dll) +
                         gbk(" 后重新启动程序。"));
        return false;
    }
    state.report_object->hold(report, module);
    return true;
}

}  // namespace desk
