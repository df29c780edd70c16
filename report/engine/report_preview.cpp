#include "report/engine/report_preview.h"

#include "report/engine/paper_in_print_dialogs.h"
#include "report/engine/report_painter.h"

#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace gregn6 {

namespace {

// The printer goes with its dialog; the user picks the real printer only when printing.
class PreviewDialog : public QPrintPreviewDialog {
public:
    explicit PreviewDialog(std::unique_ptr<QPrinter> printer)
        : QPrintPreviewDialog(printer.get()), printer_(std::move(printer))
    {
    }

private:
    std::unique_ptr<QPrinter> printer_;
};

void paint_on(QPrinter* printer, const ReportLayout& layout)
{
    // The print dialog, when it ran, has put its own default paper on the printer.
    printer->setFullPage(true);
    use_template_paper(*printer, layout);
    QPainter painter;
    if (!painter.begin(printer))
        return;
    paint_report(painter, *printer, layout);
}

}  // namespace

void show_print_preview(std::function<ReportLayout()> layout, bool modal)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setFullPage(true);
    use_template_paper(*printer, layout());

    auto* dialog = new PreviewDialog(std::move(printer));
    dialog->setWindowTitle(QStringLiteral("打印预览"));
    dialog->resize(1100, 760);
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog,
                     [layout](QPrinter* target) { paint_on(target, layout()); });
    // Owned by the dialog: page setup and the printer's properties show the paper that prints.
    new PaperInPrintDialogs(dialog, [layout] { return template_page_layout(layout()); });
    if (modal) {
        dialog->exec();
        delete dialog;
    } else {
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
    }
}

}  // namespace gregn6
