#pragma once
// Where the delivery-note template puts things on the paper, in points from the paper's
// corner, for reading a rendered note back.
#include "pdf_text.h"

#include <QStringList>
#include <array>

namespace desk::test {

inline constexpr double kLeftMargin = 0.3;   // cm
inline constexpr double kTopMargin = 1.0;    // cm
inline constexpr double kHeaderHeight = 3.99521;
inline constexpr double kRowHeight = 0.79375;
inline constexpr double kFooterCaptionTop = 0.185208;
// Column widths in print order: 序号 销售单号 客户单号 物料代号 名称 数量 单位 备注.
inline constexpr std::array<double, 8> kColumnWidths{1.16417, 3.01625, 2.59292, 2.98979,
                                                     4.02167, 1.79917, 1.37583, 2.2225};

// The side text of the stationery: a box placed from the paper's corner.
inline QRectF side_text_box() { return cm_rect(19.7908, 1.19063, 0.608542, 12.1973); }

// A box of the report header (template coordinates), on the paper. The full-width boxes run
// under the side text; their region ends where it begins.
inline QRectF header_box(double left, double top, double width, double height)
{
    const QRectF box = cm_rect(kLeftMargin + left, kTopMargin + top, width, height);
    return box.intersected(QRectF(0, 0, side_text_box().left(), 1000));
}

// Cell of grid row `row` (0 = the title row) and print column `column`, rows of template height.
inline QRectF grid_cell(int row, int column)
{
    double left = kLeftMargin;
    for (int c = 0; c < column; ++c)
        left += kColumnWidths[c];
    return cm_rect(left, kTopMargin + kHeaderHeight + row * kRowHeight, kColumnWidths[column], kRowHeight);
}

// The eight cell texts of a grid row of the first page.
inline QStringList grid_row_texts(const PdfText& pdf, int row)
{
    QStringList cells;
    for (int c = 0; c < int(kColumnWidths.size()); ++c)
        cells << pdf.text_in(0, grid_cell(row, c));
    return cells;
}

// The number of record rows above the footer of a one-page note of unwrapped rows, read from
// where the footer's first caption stands; -1 when it stands nowhere expected.
inline int printed_record_rows(const PdfText& pdf)
{
    for (int rows = 0; rows <= 12; ++rows) {
        const double top = kTopMargin + kHeaderHeight + (rows + 1) * kRowHeight + kFooterCaptionTop;
        if (pdf.text_in(0, cm_rect(kLeftMargin, top, 2.01083, 0.61)).contains(QStringLiteral("客户盖章")))
            return rows;
    }
    return -1;
}

}  // namespace desk::test
