#pragma once
#include "report/engine/engine_interface.h"

#include <string>

namespace desk {

// Holds the one report object of the run and the module it came from; releases both.
class ReportObjectHolder {
public:
    ReportObjectHolder() = default;
    ~ReportObjectHolder();
    ReportObjectHolder(const ReportObjectHolder&) = delete;
    ReportObjectHolder& operator=(const ReportObjectHolder&) = delete;

    gregn6::IGridppReport* object() const { return object_; }
    bool holds_object() const { return object_ != nullptr; }
    // Takes over the object (one reference) and the module handle it was created from.
    void hold(gregn6::IGridppReport* object, void* module);

private:
    gregn6::IGridppReport* object_ = nullptr;
    void* module_ = nullptr;
};

}  // namespace desk
