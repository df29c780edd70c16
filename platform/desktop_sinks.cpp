#include "platform/desktop_sinks.h"

#include "platform/gbk.h"
#include "platform/messages.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

namespace desk {

void install_desktop_sinks()
{
    set_message_sink([](const std::string& text) {
        QMessageBox box(QMessageBox::NoIcon, QString(), from_gbk(text), QMessageBox::Ok);
        box.exec();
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
