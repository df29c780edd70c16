// The desktop behind the program's seams: the message box, the busy cursor while the desk
// waits, the browser opener when no browser can be started, and the places the windows stand at.
#include "app/program_state.h"
#include "db/connection.h"
#include "db/statement.h"
#include "platform/busy_sign.h"
#include "platform/desktop_sinks.h"
#include "platform/gbk.h"
#include "platform/messages.h"
#include "platform/qt_chinese.h"
#include "platform/windows.h"
#include "tests/support/test_database.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QMessageBox>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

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

// The cursor the user sees: the shape set over the program's own, or none.
std::optional<Qt::CursorShape> cursor_over_program()
{
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor ? std::optional(cursor->shape()) : std::nullopt;
}

// What a message box looked like while it was open; the box is then closed with its button.
struct SeenBox {
    bool seen = false;
    QString title, text;
    QStringList buttons;
    std::optional<Qt::CursorShape> cursor;
};

// Looks at the next message box as soon as it is open, then presses its button.
void look_at_next_box(SeenBox& seen)
{
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen.seen = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        for (QAbstractButton* button : box->buttons())
            seen.buttons << button->text();
        seen.cursor = cursor_over_program();
        box->buttons().front()->click();
    });
}

// Every message box: the program's name as title, the text, one Chinese OK button; and never
// under the busy cursor, which comes back once the box is closed while the wait goes on.
TEST(Desktop, AMessageBoxIsTitledWithTheProgramsNameAndNeverUnderTheBusyCursor)
{
    install_desktop_sinks();
    ASSERT_TRUE(install_chinese_for_qt());
    const struct {
        const char* name;
        int signs;  // busy signs around the message
    } cases[] = {{"no wait", 0}, {"inside a wait", 1}, {"inside nested waits", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<BusySign>> signs;
        for (int i = 0; i < c.signs; ++i)
            signs.push_back(std::make_unique<BusySign>());
        EXPECT_EQ(cursor_over_program(), c.signs ? std::optional(Qt::WaitCursor) : std::nullopt);
        SeenBox seen;
        look_at_next_box(seen);
        show_message(gbk("保存成功！"));
        ASSERT_TRUE(seen.seen);
        EXPECT_EQ(seen.title.toStdString(), "送货单");
        EXPECT_EQ(seen.text.toStdString(), "保存成功！");
        EXPECT_EQ(seen.buttons, QStringList{QStringLiteral("确定")});
        EXPECT_EQ(seen.cursor, std::nullopt);
        EXPECT_EQ(cursor_over_program(), c.signs ? std::optional(Qt::WaitCursor) : std::nullopt);
        signs.clear();
        EXPECT_EQ(cursor_over_program(), std::nullopt);
    }
}

// A statement the server takes its time over: the busy cursor shows while the desk waits for it,
// and is gone when it has returned. A thread watches the server until the statement runs there,
// looks at the cursor then, and lets the wait end.
TEST(Desktop, TheBusyCursorShowsWhileAStatementRuns)
{
    DESK_REQUIRE_TEST_SERVER();
    install_desktop_sinks();
    test::TestDatabase db;
    db.sign_in();
    ASSERT_TRUE(connect_database());
    EXPECT_EQ(cursor_over_program(), std::nullopt);

    // The real cursor sink, wrapped only to order the watcher's look between its two calls.
    std::promise<void> shown, looked;
    std::shared_future<void> looked_done = looked.get_future().share();
    const BusySignSink cursor = set_busy_sign_sink([](bool) {});
    bool first = true;
    set_busy_sign_sink([&](bool busy) {
        if (!busy)
            looked_done.wait();
        cursor(busy);
        if (busy && std::exchange(first, false))
            shown.set_value();
    });
    std::optional<Qt::CursorShape> during;
    bool seen_running = false;
    std::thread watcher([&, was_shown = shown.get_future()]() mutable {
        was_shown.wait();
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        const std::string running = "SELECT ID FROM information_schema.PROCESSLIST WHERE INFO = 'SELECT SLEEP(30)'";
        std::string id;
        while ((id = db.value(running)).empty() && std::chrono::steady_clock::now() < give_up)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        seen_running = !id.empty();
        during = cursor_over_program();
        looked.set_value();
        if (seen_running)
            db.execute("KILL QUERY " + id);  // the wait has been seen; no need to sit it out
    });
    run_statement("SELECT SLEEP(30)");
    store_result();
    watcher.join();
    set_busy_sign_sink(cursor);
    close_database();
    EXPECT_TRUE(seen_running);
    EXPECT_EQ(during, std::optional(Qt::WaitCursor));
    EXPECT_EQ(cursor_over_program(), std::nullopt);
}

// A connect that fails: its message shows under the normal cursor, and none is left busy.
TEST(Desktop, AFailedConnectTellsItUnderTheNormalCursor)
{
    install_desktop_sinks();
    ProgramState& s = program_state();
    s.server_host = "127.0.0.3";  // nothing listens there
    s.database_user = s.database_name = "nobody";
    s.database_password = "x";
    SeenBox seen;
    look_at_next_box(seen);
    EXPECT_FALSE(connect_database());
    ASSERT_TRUE(seen.seen);
    EXPECT_EQ(seen.title.toStdString(), "送货单");
    EXPECT_EQ(seen.cursor, std::nullopt);
    EXPECT_EQ(cursor_over_program(), std::nullopt);
}

}  // namespace
}  // namespace desk::test

#include "desktop_test.moc"
