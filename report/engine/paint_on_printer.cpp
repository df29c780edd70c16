#include "report/engine/paint_on_printer.h"

#include "report/engine/cups_queue.h"
#include "report/engine/report_painter.h"

#include <QPainter>
#include <QPrinter>

namespace gregn6 {

namespace {

// The print dialog, when it ran, has put its own default paper on the printer.
bool paint_on_template_paper(QPainter& painter, QPrinter& printer, const ReportLayout& layout)
{
    printer.setFullPage(true);
    use_template_paper(printer, layout);
    if (!painter.begin(&printer))
        return false;
    paint_report(painter, printer, layout);
    return true;
}

QString not_handed_on(const QPrinter& printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return QStringLiteral("无法写入文件“%1”，没有打印。请选择其他文件后再打印。").arg(printer.outputFileName());
    return QStringLiteral("无法把打印任务交给打印机“%1”，没有打印。请再打印一次。").arg(printer.printerName());
}

}  // namespace

void paint_preview_pages(QPrinter& printer, const ReportLayout& layout)
{
    QPainter painter;
    paint_on_template_paper(painter, printer, layout);
}

QString print_on_printer(QPrinter& printer, const ReportLayout& layout)
{
    const bool to_queue = printer.outputFormat() == QPrinter::NativeFormat;
    // Nothing is sent to a queue that would refuse the job or only hold it.
    if (to_queue) {
        const QString refusal = cups_queue_refusal(printer.printerName());
        if (!refusal.isEmpty())
            return refusal;
    }
    QPainter painter;
    // Ending the painter hands the job to the scheduler, or closes the file.
    if (!paint_on_template_paper(painter, printer, layout) || !painter.end())
        return not_handed_on(printer);
    return to_queue ? cups_job_refusal(printer.printerName()) : QString();
}

}  // namespace gregn6
