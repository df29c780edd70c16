// The desktop behind the program's seams: the browser opener when no browser can be started,
// and the places the windows stand at.
#include "platform/desktop_sinks.h"
#include "platform/gbk.h"
#include "platform/messages.h"
#include "platform/windows.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QUrl>
#include <gtest/gtest.h>

namespace desk::test {
namespace {

// Opens what it is given, as a desktop with a browser does.
class FakeBrowser : public QObject {
    Q_OBJECT
public:
    QStringList opened;
public slots:
    void open(const QUrl& url) { opened << url.toString(); }
};

TEST(Desktop, AnAddressNoBrowserCanOpenIsShownToTheUser)
{
    install_desktop_sinks();
    std::vector<std::string> shown;
    const MessageSink previous = set_message_sink([&](const std::string& text) { shown.push_back(gbk_to_utf8(text)); });

    // The offscreen desktop starts no browser; the home page's address has no scheme.
    open_in_browser("127.0.0.1:8443/demo/home.html");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "无法打开浏览器，请在浏览器中打开这个网址：https://127.0.0.1:8443/demo/home.html");

    // Where a browser opens it, nothing is said.
    FakeBrowser browser;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
    open_in_browser("https://127.0.0.1:8443/forum.php?pid=5");
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    EXPECT_EQ(browser.opened, QStringList{QStringLiteral("https://127.0.0.1:8443/forum.php?pid=5")});
    EXPECT_EQ(shown.size(), 1u);
    set_message_sink(previous);
}

TEST(Desktop, WindowsStandAtThePlacesTheirFormsGive)
{
    for (const char* form : {":/forms/login_window.ui", ":/forms/main_window.ui", ":/forms/delivery_note_window.ui"}) {
        const WindowDefinition probe{"FormPlaceProbe", form, nullptr, nullptr, false};
        QWidget* window = open_window(probe);
        ASSERT_NE(window, nullptr) << form;
        EXPECT_EQ(window->geometry().topLeft(), QPoint(50, 50)) << form;
        destroy_window(window);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
}  // namespace desk::test

#include "desktop_test.moc"
