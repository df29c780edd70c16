#pragma once
#include "report/engine/report_layout.h"

#include <QString>

class QPrinter;

namespace gregn6 {

// The preview's pages, painted on the printer while Qt's preview records them.
void paint_preview_pages(QPrinter& printer, const ReportLayout& layout);

// Prints the report on the printer the print dialog set up: a CUPS queue, or a PDF file.
// Empty when the pages were handed on; otherwise, in Chinese, why nothing was printed.
QString print_on_printer(QPrinter& printer, const ReportLayout& layout);

}  // namespace gregn6
