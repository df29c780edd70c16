#include "platform/desktop_sinks.h"

#include "platform/busy_sign.h"
#include "platform/gbk.h"
#include "platform/messages.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

namespace desk {

namespace {

// A message is never shown under the busy cursor: every cursor set over the program's own is
// taken off while the box is open and put back once it is closed.
class CursorsTakenOff {
public:
    CursorsTakenOff()
    {
        for (const QCursor* cursor; (cursor = QApplication::overrideCursor());) {
            taken_.push_back(*cursor);
            QApplication::restoreOverrideCursor();
        }
    }
    ~CursorsTakenOff()
    {
        for (auto it = taken_.rbegin(); it != taken_.rend(); ++it)
            QApplication::setOverrideCursor(*it);
    }
    CursorsTakenOff(const CursorsTakenOff&) = delete;
    CursorsTakenOff& operator=(const CursorsTakenOff&) = delete;

private:
    std::vector<QCursor> taken_;
};

// The title of every message box: the program's name as its users know it. Window titles
// stay as the forms give them.
QString message_box_title()
{
    return QStringLiteral("送货单");
}

}  // namespace

void install_desktop_sinks()
{
    set_message_sink([](const std::string& text) {
        const CursorsTakenOff normal_cursor;
        QMessageBox box(QMessageBox::NoIcon, message_box_title(), from_gbk(text), QMessageBox::Ok);
        box.exec();
    });
    set_busy_sign_sink([](bool busy) {
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });
    set_browser_sink([](const std::string& address) {
        QString url = QString::fromLocal8Bit(address.data(), static_cast<qsizetype>(address.size()));
        if (!url.contains(QLatin1String("://")))
            url.prepend(QLatin1String("https://"));  // the home page is kept without a scheme
        // Without a browser that can be started the user still gets the address.
        if (!QDesktopServices::openUrl(QUrl(url)))
            show_message(gbk("无法打开浏览器，请在浏览器中打开这个网址：") + to_gbk(url));
    });
}

}  // namespace desk
