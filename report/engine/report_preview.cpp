#include "report/engine/report_preview.h"

#include "report/engine/paint_on_printer.h"
#include "report/engine/paper_in_print_dialogs.h"
#include "report/engine/preview_tool_bar.h"
#include "report/engine/report_painter.h"

#include <QMessageBox>
#include <QPaintEngine>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <utility>

namespace gregn6 {

namespace {

// The printer goes with its dialog; the user picks the real printer only when printing.
class PreviewDialog : public QPrintPreviewDialog {
public:
    PreviewDialog(std::unique_ptr<QPrinter> printer, std::function<ReportLayout()> layout)
        : QPrintPreviewDialog(printer.get()), printer_(std::move(printer)), layout_(std::move(layout))
    {
        setWindowTitle(QStringLiteral("打印预览"));
        resize(1100, 760);
        connect(this, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* target) { paint(target); });
        if (auto* pages = findChild<QPrintPreviewWidget*>())
            connect(pages, &QPrintPreviewWidget::previewChanged, this, [this] { show_true_preview_tool_bar(*this); });
        show_true_preview_tool_bar(*this);
        // Owned by the dialog: page setup and the printer's properties show the paper that prints.
        new PaperInPrintDialogs(this, [layout = layout_] { return template_page_layout(layout()); });
    }

    // Qt's print button closes the preview once it has painted on the printer, whatever came
    // of it: a print that did not happen is told, and the preview stays for another try.
    void accept() override
    {
        const QString failure = std::exchange(print_failure_, QString());
        if (failure.isEmpty()) {
            QPrintPreviewDialog::accept();
            return;
        }
        show_true_preview_tool_bar(*this);
        QMessageBox box(QMessageBox::NoIcon, windowTitle(), failure, QMessageBox::Ok, this);
        box.exec();
    }

private:
    void paint(QPrinter* target)
    {
        // The preview's pages are painted through Qt's picture engine; any other is the print.
        if (target->paintEngine() && target->paintEngine()->type() == QPaintEngine::Picture)
            paint_preview_pages(*target, layout_());
        else
            print_failure_ = print_on_printer(*target, layout_());
    }

    std::unique_ptr<QPrinter> printer_;
    std::function<ReportLayout()> layout_;
    QString print_failure_;
};

}  // namespace

void show_print_preview(std::function<ReportLayout()> layout, bool modal)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setFullPage(true);
    use_template_paper(*printer, layout());

    auto* dialog = new PreviewDialog(std::move(printer), std::move(layout));
    if (modal) {
        dialog->exec();
        delete dialog;
    } else {
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
    }
}

}  // namespace gregn6
