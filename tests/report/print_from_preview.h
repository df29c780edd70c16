#pragma once
// Prints from the engine's real print preview as a user does: its print button, then the print
// dialog, accepted with the file it was given; the dialog puts its own paper on the printer.
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTimer>
#include <functional>

namespace desk::test {

inline QPrintPreviewDialog* visible_print_preview()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* preview = qobject_cast<QPrintPreviewDialog*>(widget); preview && preview->isVisible())
            return preview;
    return nullptr;
}

inline QPrintDialog* visible_print_dialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QPrintDialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

// A button of the preview's tool bar, found by its text in the language Qt speaks.
inline QAction* preview_action(QPrintPreviewDialog* preview, const char* english_text)
{
    const QString text = QCoreApplication::translate("QPrintPreviewDialog", english_text);
    for (QAction* action : preview->findChildren<QAction*>())
        if (action->text() == text)
            return action;
    return nullptr;
}

inline QAction* preview_print_action(QPrintPreviewDialog* preview)
{
    return preview_action(preview, "Print");
}

// Sets the printer to print into the file (with no file, to the printer the preview has), then
// presses the print button; the dialog it opens runs in a loop of its own, so the press
// happens apart from the caller.
inline bool press_print_into(QPrintPreviewDialog* preview, const QString& pdf_path)
{
    QAction* print = preview_print_action(preview);
    if (!print)
        return false;
    if (!pdf_path.isEmpty())
        preview->printer()->setOutputFileName(pdf_path);
    QTimer::singleShot(0, print, &QAction::trigger);
    return true;
}

// While it lives, the first print preview that shows prints into the file (or, with none, to
// its printer); `dialog_shown` sees the print dialog before it is accepted. A preview without
// a print button is closed.
class PrintFromPreview {
public:
    explicit PrintFromPreview(QString pdf_path, std::function<void(QPrintDialog*)> dialog_shown = {})
        : pdf_path_(std::move(pdf_path)), dialog_shown_(std::move(dialog_shown))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        timer_.start(10);
    }

    bool dialog_accepted() const { return accepted_; }

private:
    void look()
    {
        if (QPrintDialog* dialog = visible_print_dialog()) {
            if (dialog_shown_)
                dialog_shown_(dialog);
            dialog->accept();
            accepted_ = true;
            return;
        }
        QPrintPreviewDialog* preview = visible_print_preview();
        if (!preview || pressed_)
            return;
        pressed_ = true;
        if (!press_print_into(preview, pdf_path_))
            preview->reject();
    }

    QString pdf_path_;
    std::function<void(QPrintDialog*)> dialog_shown_;
    QTimer timer_;
    bool pressed_ = false;
    bool accepted_ = false;
};

}  // namespace desk::test
