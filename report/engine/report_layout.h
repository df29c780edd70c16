#pragma once
// Lays a loaded template with its data out on pages. Everything is in centimetres from the
// paper's top left corner; the painter only converts to its device.
#include "report/engine/report_data.h"
#include "report/engine/template_model.h"
#include "report/engine/text_measure.h"

#include <QFont>
#include <QLineF>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <vector>

namespace gregn6 {

// One line of text, drawn unclipped with the alignment inside its rectangle.
struct TextRun {
    QRectF rect;
    QString text;
    QFont font;
    Qt::Alignment align;
};

struct PageContent {
    std::vector<TextRun> texts;
    std::vector<QLineF> rules;
};

struct ReportLayout {
    QSizeF paper;  // cm
    QMarginsF margins;  // cm, as the template gives them; the layout has already kept to them
    std::vector<PageContent> pages;
};

// Report header once, the detail grid (title row, then one row per record in posting order,
// the title row repeated on every page the grid continues on), report footer once; the
// report-level boxes on every page. A row grows where wrapped text needs more room, and what
// does not fit on a page continues on the next one.
ReportLayout lay_out_report(const ReportTemplate& report, const ReportData& data, const TextMeasure& measure);

}  // namespace gregn6
