#pragma once
#include "report/engine/report_layout.h"

#include <functional>

namespace gregn6 {

// The print preview: the user prints from it to a printer or to a PDF file. The layout is
// asked for each time the preview paints, so it always shows the report's current data.
// Modal: returns when the user has closed it.
void show_print_preview(std::function<ReportLayout()> layout, bool modal);

}  // namespace gregn6
