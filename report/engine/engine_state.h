#pragma once
#include "report/engine/report_data.h"
#include "report/engine/template_model.h"

#include <QString>
#include <memory>
#include <optional>

namespace gregn6 {

// What one report object knows; its parameter, grid, record-set and field objects share it,
// so each of them stays valid however long its holder keeps it.
struct EngineState {
    std::optional<ReportTemplate> loaded;
    ReportData data;
    QString last_error;
};

using SharedState = std::shared_ptr<EngineState>;

}  // namespace gregn6
