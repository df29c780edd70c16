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
#include <sys/stat.h>

namespace desk {

namespace {

struct EngineModule {
    void* handle = nullptr;
    gregn6_create_report_fn create = nullptr;
};

// The module file when it is a report engine; otherwise nothing of it stays loaded.
EngineModule load_engine_module(const std::string& path)
{
    if (path.empty())
        return {};
    // A file another user could have written is never loaded: its code would run as ours.
    void* handle = trusted_file(path) ? ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL) : nullptr;
    if (!handle)
        return {};
    auto class_name = reinterpret_cast<gregn6_class_name_fn>(::dlsym(handle, GREGN6_CLASS_NAME_SYMBOL));
    auto create = reinterpret_cast<gregn6_create_report_fn>(::dlsym(handle, GREGN6_CREATE_REPORT_SYMBOL));
    const char* name = class_name ? class_name() : nullptr;
    if (!name || !create || std::strcmp(name, "GridppReport") != 0) {
        ::dlclose(handle);
        return {};
    }
    return {handle, create};
}

// The step that helps depends on the module file the program writes and registers at start:
// a missing one is written again by a restart, a damaged one is kept by it and must go first,
// and a sound one only needs registering.
std::string step_that_helps(const std::string& dll)
{
    struct stat st {};
    if (::lstat(dll.c_str(), &st) != 0)
        return gbk("请重新启动程序，程序会重新写出并注册打印控件 ") + utf8_to_gbk(dll) + gbk("。");
    EngineModule sound = load_engine_module(dll);
    if (!sound.handle)
        return gbk("请删除 ") + utf8_to_gbk(dll) + gbk(" 后重新启动程序，程序会重新写出并注册打印控件。");
    ::dlclose(sound.handle);
    return gbk("请在终端中运行 regsvr32 ") + utf8_to_gbk(dll) +
           gbk(" 注册打印控件（不能注册时它会说明原因），然后重新打印。");
}

}  // namespace

bool ensure_report_object()
{
    ProgramState& state = program_state();
    if (!state.report_object)
        state.report_object = std::make_unique<ReportObjectHolder>();
    if (state.report_object->holds_object())
        return true;

    const std::string registered = registered_module("GridppReport");
    EngineModule module = load_engine_module(registered);
    gregn6::IGridppReport* report = module.create ? module.create() : nullptr;
    if (!report) {
        // Nothing of it is in use: unloaded again, so each refused print leaves nothing behind.
        if (module.handle)
            ::dlclose(module.handle);
        const std::string what = registered.empty() ? gbk("打印控件未注册，无法打印。") : gbk("打印控件已损坏，无法打印。");
        show_message(what + step_that_helps(run_directory() + "/gregn6.dll"));
        return false;
    }
    state.report_object->hold(report, module.handle);
    return true;
}

}  // namespace desk
