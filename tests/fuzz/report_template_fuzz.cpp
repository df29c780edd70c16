// Feeds arbitrary text to the report engine as a template: load it, fill every parameter and a
// few records with texts taken from the input, lay it out and paint it, as a print would.
#include "report/engine/report_layout.h"
#include "report/engine/report_painter.h"
#include "report/engine/template_loader.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr double kImageDpi = 12;  // the first page painted small: the painting code runs, cheaply
constexpr std::size_t kMostPagesToPdf = 4;

void paint_first_page(const gregn6::ReportLayout& layout)
{
    const int dots_per_metre = int(kImageDpi / 0.0254);
    const int width = std::max(1, int(gregn6::cm_to_px(layout.paper.width(), kImageDpi)));
    const int height = std::max(1, int(gregn6::cm_to_px(layout.paper.height(), kImageDpi)));
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(dots_per_metre);
    image.setDotsPerMeterY(dots_per_metre);
    image.fill(Qt::white);
    QPainter painter(&image);
    gregn6::paint_page(painter, layout.pages.front());
}

void paint_pdf(const gregn6::ReportLayout& layout)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    gregn6::use_template_paper(writer, layout);
    QPainter painter;
    if (painter.begin(&writer))
        gregn6::paint_report(painter, writer, layout);
}

}  // namespace

// fontconfig and Qt's font database keep what they have looked up for the rest of the run:
// caches, not leaks of the engine.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:libQt6Gui.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    auto loaded = gregn6::load_template(QString::fromUtf8(bytes));
    const auto* report = std::get_if<gregn6::ReportTemplate>(&loaded);
    if (!report) {
        if (std::get<gregn6::LoadError>(loaded).message.isEmpty())
            __builtin_trap();  // a refusal always says why
        return 0;
    }

    // Values: the input's own text, a piece of it, and nothing.
    const QString whole = QString::fromUtf8(bytes);
    const QString values[] = {whole.left(64), QString(), whole.right(300)};
    gregn6::ReportData report_data;
    const QStringList fields = report->detail_grid ? report->detail_grid->fields : QStringList();
    report_data.reset(report->parameters, fields);
    for (int i = 0; i < report->parameters.size(); ++i)
        report_data.set_parameter(report->parameters.at(i), values[i % 3]);
    for (int record = 0; record < 3; ++record) {
        report_data.append();
        for (int i = 0; i < fields.size(); ++i)
            report_data.set_field(fields.at(i), values[(i + record) % 3]);
        report_data.post();
    }

    const gregn6::TextMeasure measure;
    const gregn6::ReportLayout layout = gregn6::lay_out_report(*report, report_data, measure);
    if (layout.pages.empty())
        __builtin_trap();  // every report has at least one page
    paint_first_page(layout);
    if (layout.pages.size() <= kMostPagesToPdf)
        paint_pdf(layout);
    return 0;
}
