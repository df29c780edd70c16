#include "report/report_object_holder.h"

#include <dlfcn.h>

namespace desk {

ReportObjectHolder::~ReportObjectHolder()
{
    hold(nullptr, nullptr);
}

void ReportObjectHolder::hold(gregn6::IGridppReport* object, void* module)
{
    if (object_)
        object_->Release();
    // The module stays loaded: Qt may still hold objects (fonts, printers) whose code lives
    // there, and unloading a Qt-linked library during exit is not worth the risk.
    (void)module_;
    object_ = object;
    module_ = module;
}

}  // namespace desk
