#pragma once
// The text runs and rules of the boxes of one section, and the height the section needs.
#include "report/engine/report_layout.h"

namespace gregn6 {

struct PlacedSection {
    double height = 0;  // the template's height, grown by boxes whose wrapped text needs room
    std::vector<TextRun> texts;  // relative to the section's top left corner
    std::vector<QLineF> rules;
};

// Boxes whose wrapped text is taller than the box grow downward and push the boxes below
// them down by as much; captions on the same line stay level with the box they label only
// when they lie beside it, which is how the template is drawn.
PlacedSection place_boxes(const std::vector<BoxSpec>& boxes, double section_height, const ReportData& data,
                          const TextMeasure& measure);

// Lines of horizontal text inside a cell; gives the height they need. Lines that fit the cell
// are aligned in it. Lines that do not keep the first where a value of one line stands (level
// with its caption, clear of what the template put above it) and the others follow below.
double place_lines(const QStringList& lines, const QFont& font, const QRectF& cell, Qt::Alignment align,
                   const TextMeasure& measure, std::vector<TextRun>& out);

// The text lines of a cell: wrapped to its width, or one line whose font shrinks to fit, down
// to kSmallestFittedPoints; beyond that it wraps at that size.
QStringList cell_lines(const QString& text, bool word_wrap, double width, const TextMeasure& measure,
                       QFont& font);

constexpr double kCellPaddingX = 0.05;  // cm on either side of a text
constexpr double kCellPaddingY = 0.03;  // cm above and below a text
constexpr double kSmallestFittedPoints = 4.0;

}  // namespace gregn6
