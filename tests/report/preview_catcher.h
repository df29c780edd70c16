#pragma once
// Drives the engine's real modal print preview: while it lives, it looks for an open
// QPrintPreviewDialog, notes what it shows, grabs its painted picture and closes it.
#include <QApplication>
#include <QImage>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTimer>
#include <functional>

namespace desk::test {

class PreviewCatcher {
public:
    // `shown` runs once the preview's picture has been grabbed, before the preview closes.
    explicit PreviewCatcher(int poll_milliseconds = 10, std::function<void()> shown = {})
        : shown_callback_(std::move(shown))
    {
        timer_.setInterval(poll_milliseconds);
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        timer_.start();
    }

    int previews_shown() const { return shown_; }
    int last_page_count() const { return pages_; }
    const QImage& last_picture() const { return picture_; }
    bool last_was_modal() const { return modal_; }

private:
    void look()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QPrintPreviewDialog*>(widget);
            if (!dialog || !dialog->isVisible())
                continue;
            ++shown_;
            modal_ = dialog->isModal() && QApplication::activeModalWidget() == dialog;
            auto* preview = dialog->findChild<QPrintPreviewWidget*>();
            pages_ = preview ? preview->pageCount() : -1;
            picture_ = dialog->grab().toImage();
            if (shown_callback_)
                shown_callback_();
            dialog->reject();
            return;
        }
    }

    std::function<void()> shown_callback_;
    QTimer timer_;
    int shown_ = 0;
    int pages_ = -1;
    bool modal_ = false;
    QImage picture_;
};

}  // namespace desk::test
