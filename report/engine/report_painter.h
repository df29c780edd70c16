#pragma once
#include "report/engine/report_layout.h"

#include <QPageLayout>

class QPainter;
class QPagedPaintDevice;

namespace gregn6 {

// Puts the template's paper on the device, upright and without margins of the device's own
// (the layout places everything, the template's margins included, from the paper's corner).
// Done right before painting: a print dialog puts its own default paper on the printer.
void use_template_paper(QPagedPaintDevice& device, const ReportLayout& layout);

// The template's paper with its margins, as the printer's dialogs are to show it.
QPageLayout template_page_layout(const ReportLayout& layout);

// Paints one page; the painter's origin is the paper's top left corner, unscaled, so fonts
// take their point sizes at the device's own resolution.
void paint_page(QPainter& painter, const PageContent& page);

// Paints every page, starting a new device page between them.
void paint_report(QPainter& painter, QPagedPaintDevice& device, const ReportLayout& layout);

}  // namespace gregn6
