/*
 * Paints a finished layout onto a Qt paged device, converting the layout's centimetre coordinates
 * to device pixels at the device's logical resolution. use_template_paper sets the device's page
 * to the template's exact paper with no margins, so the painter's origin is the paper's corner.
 * template_page_layout gives the same paper with the template's margins for dialogs to show.
 * paint_report walks the pages, calling paint_page for each.
 */
#include "report/engine/report_painter.h"

#include <QPagedPaintDevice>
#include <QPageSize>
#include <QPainter>

namespace gregn6 {

namespace {

constexpr double kRuleWidth = 0.02;  // cm, a thin pen as on printed stationery

// The template's paper, exactly: a custom size must not snap to a nearby standard one.
QPageSize page_size_of(const ReportLayout& layout)
{
    // The layout holds centimetres and the page size is built in millimetres, hence the factor: 21
    // × 29.7 cm becomes 210 × 297 mm.
    return QPageSize(layout.paper * 10.0, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

}  // namespace

void use_template_paper(QPagedPaintDevice& device, const ReportLayout& layout)
{
    // Zero margins keep the layout's coordinates, which already include the template's margins,
    // from being shifted a second time.
    QPageLayout paper(page_size_of(layout), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    paper.setMode(QPageLayout::FullPageMode);
    device.setPageLayout(paper);
}

QPageLayout template_page_layout(const ReportLayout& layout)
{
    // Margins are scaled to millimetres like the paper: a 2 cm margin becomes 20 mm.
    return QPageLayout(page_size_of(layout), QPageLayout::Portrait, layout.margins * 10.0, QPageLayout::Millimeter);
}

void paint_page(QPainter& painter, const PageContent& page)
{
    // The two axes can have different resolutions, so each coordinate is converted with its own
    // DPI.
    const double dpi_x = painter.device()->logicalDpiX();
    const double dpi_y = painter.device()->logicalDpiY();
    auto to_device = [&](const QPointF& cm) { return QPointF(cm_to_px(cm.x(), dpi_x), cm_to_px(cm.y(), dpi_y)); };

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The flat cap ends each rule exactly at its endpoints instead of past them by half the pen
    // width.
    painter.setPen(QPen(Qt::black, cm_to_px(kRuleWidth, dpi_x), Qt::SolidLine, Qt::FlatCap));
    // Rules go down first so that text drawn afterwards lies on top of them.
    for (const QLineF& rule : page.rules)
        painter.drawLine(QLineF(to_device(rule.p1()), to_device(rule.p2())));
    for (const TextRun& run : page.texts) {
        painter.setFont(run.font);
        // Never clipped: the layout has made room for every line it placed.
        painter.drawText(QRectF(to_device(run.rect.topLeft()), to_device(run.rect.bottomRight())),
                         int(run.align) | Qt::TextDontClip | Qt::TextSingleLine, run.text);
    }
    painter.restore();
}

void paint_report(QPainter& painter, QPagedPaintDevice& device, const ReportLayout& layout)
{
    for (std::size_t i = 0; i < layout.pages.size(); ++i) {
        // The device is already on its first page when painting starts, so a new page is only
        // needed before the second and later ones.
        if (i > 0)
            device.newPage();
        paint_page(painter, layout.pages[i]);
    }
}

}  // namespace gregn6
