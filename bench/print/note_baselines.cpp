/*
 * Writes the sample delivery note to a PDF file in two ways, which serve as baselines for the
 * engine's print: paint_note_by_hand places every text and rule with QPainter at fixed centimetre
 * positions, and print_note_as_html builds an HTML string and has QTextDocument lay it out and
 * print it. Both use the 210 x 140 mm paper from note_paper, the font from song or its family
 * name, and the column titles in kTitles. sample_note supplies content with eight rows of eight
 * cells. Each call truncates the file it is given and writes it anew.
 */
#include "note_baselines.h"

#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>

namespace desk::bench {

namespace {

const QString kSong = QStringLiteral("AR PL UMing CN");
// Widths in cm of the eight grid columns, in kTitles order. They sum to 19.1823, so a grid that
// starts at x0 = 0.3 ends at 19.4823, the right edge hard-coded in paint_note_by_hand's horizontal
// lines; changing a width means changing that figure too.
constexpr double kColumns[] = {1.16417, 3.01625, 2.59292, 2.98979, 4.02167, 1.79917, 1.37583, 2.2225};
const char* const kTitles[] = {"序号", "销售单号", "客户单号", "物料代号", "名称", "数量", "单位", "备注"};

QPageSize note_paper()
{
    // ExactMatch keeps the custom 210 x 140 mm size as given instead of letting Qt snap it to a
    // nearby standard paper size.
    return QPageSize(QSizeF(210, 140), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

QFont song(double points, bool bold = false)
{
    QFont font(kSong);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

}  // namespace

NoteContent sample_note()
{
    NoteContent note{QStringLiteral("苏州精工五金有限公司"), QStringLiteral("苏州市工业园区星湖街88号 电话0512-1234567"),
                     QStringLiteral("上海宏达机械厂"),      QStringLiteral("上海市闵行区莘庄工业区1号"),
                     QStringLiteral("2024年3月5日"),        QStringLiteral("C01-1800001"),
                     QStringLiteral("王小明"),              {}};
    for (int r = 1; r <= 8; ++r) {
        const QString n = QString::number(r);
        note.rows.push_back({n, QStringLiteral("XS20240305") + n, QStringLiteral("KH") + n, QStringLiteral("WL-") + n,
                             QStringLiteral("不锈钢六角螺栓M") + n, n + QStringLiteral("00"), QStringLiteral("PCS"),
                             QStringLiteral("注") + n});
    }
    return note;
}

void paint_note_by_hand(const NoteContent& note, const QString& pdf_path)
{
    QFile file(pdf_path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QPdfWriter writer(&file);
    writer.setResolution(1200);
    writer.setPageSize(note_paper());
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&writer);
    // Device units per cm at the writer's 1200 dpi, about 472.44. rect and underline take cm and
    // scale by it, so a 0.79375 cm row is about 375 units high.
    const double px = 1200 / 2.54;
    auto rect = [px](double l, double t, double w, double h) { return QRectF(l * px, t * px, w * px, h * px); };
    auto underline = [&](double l, double t, double w, double h) {
        p.drawLine(QLineF(l * px, (t + h) * px, (l + w) * px, (t + h) * px));
    };
    p.setPen(QPen(Qt::black, 0.02 * px));
    // With the page margins set to zero, this offset (0.3 cm left, 1 cm down) places the whole
    // layout on the paper; every position below is relative to it.
    const double x0 = 0.3, y0 = 1.0;
    p.setFont(song(21.75));
    p.drawText(rect(x0, y0, 20.611, 0.79375), Qt::AlignCenter, note.firm);
    p.setFont(song(10.5));
    p.drawText(rect(x0, y0 + 0.79375, 20.611, 1.00542), Qt::AlignCenter, note.firm_address);
    p.setFont(song(15, true));
    p.drawText(rect(x0 + 0.211667, y0 + 1.79917, 20.3994, 0.608542), Qt::AlignCenter, QStringLiteral("送 货 单"));
    p.setFont(song(10.5));
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    p.drawText(rect(x0 + 0.211667, y0 + 2.19604, 1.79917, 0.79375), left, QStringLiteral("客户名称:"));
    p.drawText(rect(x0 + 0.211667, y0 + 2.98979, 1.79917, 0.820208), left, QStringLiteral("客户地址:"));
    p.drawText(rect(x0 + 15.1606, y0 + 3.01625, 1.00542, 0.79375), left, QStringLiteral("日期:"));
    p.drawText(rect(x0 + 14.4463, y0 + 2.24896, 1.71979, 0.79375), left, QStringLiteral("送货单号:"));
    // Each entry holds a reference to a string in note, which outlives the loop; the text wraps
    // within its box and is underlined along the box's bottom edge.
    const struct {
        double l, t, w, h;
        const QString& text;
    } values[] = {{2.01083, 2.19604, 8.59896, 0.79375, note.customer},
                  {2.01083, 2.98979, 12.5942, 0.820208, note.address},
                  {16.1925, 2.98979, 3.01625, 0.79375, note.date},
                  {16.219, 2.2225, 2.98979, 0.79375, note.order_number}};
    for (const auto& v : values) {
        p.drawText(rect(x0 + v.l, y0 + v.t, v.w, v.h), left | Qt::TextWordWrap, v.text);
        underline(x0 + v.l, y0 + v.t, v.w, v.h);
    }
    // The grid starts under the header block, and grid_row moves y down one row per call. With the
    // title row plus eight rows, y ends at 4.99521 + 9 × 0.79375 = 12.13896 cm, where the footer
    // is drawn.
    double y = y0 + 3.99521;
    const double row = 0.79375;
    auto grid_row = [&](const std::vector<QString>& cells) {
        double x = x0;
        // Each row draws its own bottom rule and left border, then a right border after each cell.
        // Only the grid's top rule is drawn outside grid_row, once, before the title row.
        p.drawLine(QLineF(x0 * px, (y + row) * px, 19.4823 * px, (y + row) * px));
        p.drawLine(QLineF(x0 * px, y * px, x0 * px, (y + row) * px));
        // Reads exactly eight cells, so every row in note.rows must have at least eight.
        for (std::size_t c = 0; c < 8; ++c) {
            p.drawText(rect(x, y, kColumns[c], row), Qt::AlignCenter | Qt::TextWordWrap, cells[c]);
            x += kColumns[c];
            p.drawLine(QLineF(x * px, y * px, x * px, (y + row) * px));
        }
        y += row;
    };
    p.drawLine(QLineF(x0 * px, y * px, 19.4823 * px, y * px));
    std::vector<QString> titles;
    for (const char* title : kTitles)
        titles.push_back(QString::fromUtf8(title));
    grid_row(titles);
    for (const auto& cells : note.rows)
        grid_row(cells);
    const struct {
        double l, t, w, h;
        QString text;
        bool line;
    } footer[] = {{0, 0.185208, 2.01083, 0.61, QStringLiteral("客户盖章："), false},
                  {5.21229, 0.185208, 1.5875, 0.61, QStringLiteral("制表人："), false},
                  {9.76313, 0.185208, 1.79917, 0.608542, QStringLiteral("审核："), false},
                  {2.01083, 0.185208, 2.98979, 0.608542, QString(), true},
                  {6.58813, 0.185208, 3.01625, 0.608542, note.preparer, true},
                  {11.0067, 0.185208, 3.20146, 0.608542, QString(), true},
                  {14.3933, 0.15875, 1.79917, 0.608542, QStringLiteral("批准："), false},
                  {15.6104, 0.15875, 3.59833, 0.608542, QString(), true}};
    for (const auto& f : footer) {
        p.drawText(rect(x0 + f.l, y + f.t, f.w, f.h), left, f.text);
        if (f.line)
            underline(x0 + f.l, y + f.t, f.w, f.h);
    }
    const QString side = QStringLiteral("存根(白) 客户(红) 客户(蓝) 财务(绿) 仓库(黄)");
    // One character cell is 10.5 pt in cm (10.5 / 72 × 2.54 ≈ 0.3704). The side text is stacked
    // downward one character per cell, from 1.19063 cm at x 19.7908 cm, so that it reads
    // vertically.
    const double cell = 10.5 / 72 * 2.54;
    for (int i = 0; i < side.size(); ++i)
        p.drawText(rect(19.7908, 1.19063 + i * cell, cell, cell), Qt::AlignCenter, side.mid(i, 1));
}

int print_note_as_html(const NoteContent& note, const QString& pdf_path)
{
    // The single arg call fills %1 to %6 in one pass, so a value that itself contains a % marker
    // is not substituted again.
    QString html = QStringLiteral(
                       "<html><body style=\"font-family:'AR PL UMing CN'; font-size:10.5pt\">"
                       "<p align=center style=\"font-size:21.75pt\">%1</p><p align=center>%2</p>"
                       "<p align=center style=\"font-size:15pt\"><b>送 货 单</b></p>"
                       "<table width=100%><tr><td>客户名称: <u>%3</u></td><td align=right>送货单号: <u>%4</u></td></tr>"
                       "<tr><td>客户地址: <u>%5</u></td><td align=right>日期: <u>%6</u></td></tr></table>"
                       "<table border=1 cellspacing=0 cellpadding=2 width=93%><tr>")
                       .arg(note.firm, note.firm_address, note.customer, note.order_number, note.address, note.date);
    for (const char* title : kTitles)
        html += QStringLiteral("<th>") + QString::fromUtf8(title) + QStringLiteral("</th>");
    html += QStringLiteral("</tr>");
    for (const auto& cells : note.rows) {
        html += QStringLiteral("<tr>");
        for (const QString& cell : cells)
            html += QStringLiteral("<td align=center>") + cell.toHtmlEscaped() + QStringLiteral("</td>");
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table><p>客户盖章：______ 制表人：<u>%1</u> 审核：______ 批准：______</p></body></html>")
                .arg(note.preparer);

    QFile file(pdf_path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QPdfWriter writer(&file);
    writer.setResolution(1200);
    writer.setPageSize(note_paper());
    // The margins in mm (left 3, top 10, right 0, bottom 5) stand in for paint_note_by_hand's x0
    // and y0 offset.
    writer.setPageMargins(QMarginsF(3, 10, 0, 5), QPageLayout::Millimeter);
    QTextDocument document;
    // Laid out on the writer's own page area at its resolution: print() then takes the
    // document's pages as they are, without the 2 cm margins and page numbers (in another
    // font) that it adds to a document without a page size.
    document.documentLayout()->setPaintDevice(&writer);
    document.setPageSize(writer.pageLayout().paintRectPixels(writer.resolution()).size());
    document.setHtml(html);
    document.print(&writer);
    // The page count lets the benchmark check that the note fits on one page; a count above 1
    // makes it skip with an error.
    return document.pageCount();
}

}  // namespace desk::bench
