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
        QDesktopServices::openUrl(QUrl(url));
    });
}

}  // namespace desk
