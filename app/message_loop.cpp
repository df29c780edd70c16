#include "app/message_loop.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

namespace desk {

namespace {

// Watches windows going away and ends the loop once none is left. The test runs queued, after
// the event that hid a window has been handled: a handler that opens the next window and then
// destroys its own (the sign-in) has finished by then.
class LastWindowWatch : public QObject {
public:
    explicit LastWindowWatch(QEventLoop& loop) : loop_(loop) { qApp->installEventFilter(this); }
    ~LastWindowWatch() override { qApp->removeEventFilter(this); }

    void check_soon()
    {
        if (!pending_) {
            pending_ = true;
            QTimer::singleShot(0, this, [this] {
                pending_ = false;
                if (!program_window_left())
                    loop_.quit();
            });
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const auto type = event->type();
        if ((type == QEvent::Hide || type == QEvent::Close || type == QEvent::DeferredDelete) &&
            watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
            check_soon();
        return false;
    }

private:
    QEventLoop& loop_;
    bool pending_ = false;
};

}  // namespace

bool program_window_left()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop || type == Qt::SplashScreen)
            continue;
        if (w->isVisible())
            return true;
    }
    return false;
}

void run_until_no_window_left()
{
    const bool quit_on_last = QApplication::quitOnLastWindowClosed();
    QApplication::setQuitOnLastWindowClosed(false);
    QEventLoop loop;
    LastWindowWatch watch(loop);
    watch.check_soon();
    loop.exec();
    // Windows already destroyed are deleted now, before the exit routine runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::setQuitOnLastWindowClosed(quit_on_last);
}

}  // namespace desk
