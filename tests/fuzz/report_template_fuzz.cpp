// Feeds arbitrary text to the report engine as a template: load it, fill every parameter and a
// few records with texts taken from the input, lay it out and paint it, as a print would. The
// painting goes into a small image: all of the engine's painting code runs, at a fraction of
// a PDF's cost, so that many more templates are tried.
#include "report/engine/report_layout.h"
#include "report/engine/report_painter.h"
#include "report/engine/template_loader.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Small and of one size whatever the paper: the painting code runs in full (what falls outside
// is clipped), without filling megabytes for a large paper on every run.
constexpr double kImageDpi = 12;
constexpr int kImageSide = 160;

// Every page, one over the other, into one image.
void paint_pages(const gregn6::ReportLayout& layout)
{
    const int dots_per_metre = int(kImageDpi / 0.0254);
    QImage image(kImageSide, kImageSide, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(dots_per_metre);
    image.setDotsPerMeterY(dots_per_metre);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (const gregn6::PageContent& page : layout.pages)
        gregn6::paint_page(painter, page);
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
    paint_pages(layout);
    return 0;
}
