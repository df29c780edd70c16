// The main window: its form and the three menu items, each opening its window modally.
#include "app/main/main_window.h"
#include "platform/windows.h"
#include "tests/support/message_recorder.h"
#include "tests/support/test_database.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <gtest/gtest.h>

namespace desk::test {
namespace {

// Finds a menu action by its object name anywhere below the window.
QAction* item(QWidget* main, const char* name)
{
    return main->findChild<QAction*>(QString::fromUtf8(name));
}

class MainWindowTest : public ::testing::Test {
protected:
    // Destroying the window and flushing deferred deletions leaves no main window for the next
    // test to find.
    void TearDown() override
    {
        destroy_window("MainWindow");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    MessageRecorder recorder_;
};

TEST_F(MainWindowTest, ShowsItsMenuBarOnly)
{
    auto* main = qobject_cast<QMainWindow*>(open_window(main_window_definition));
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(main->windowTitle(), QStringLiteral("主程序"));
    EXPECT_EQ(main->geometry().size(), QSize(1050, 669));
    EXPECT_EQ(main->centralWidget()->palette().color(QPalette::Window), QColor(100, 149, 237));
    // The central widget has no children: the form shows only its background colour.
    EXPECT_TRUE(main->centralWidget()->findChildren<QWidget*>().isEmpty());

    // Top-level menus left to right, their items top to bottom.
    std::vector<std::vector<QString>> menus;
    // Each row lists a top-level menu's title followed by its items, so the comparison also checks
    // their order.
    for (QAction* top : main->menuBar()->actions()) {
        std::vector<QString> texts{top->text()};
        for (QAction* a : top->menu()->actions())
            texts.push_back(a->text());
        menus.push_back(texts);
    }
    const std::vector<std::vector<QString>> expected{
        {QStringLiteral("基本资料"), QStringLiteral("基本信息"), QStringLiteral("设置客户资料")},
        {QStringLiteral("单据打印"), QStringLiteral("送货单")}};
    EXPECT_EQ(menus, expected);
    EXPECT_TRUE(recorder_.messages().empty());
}

TEST_F(MainWindowTest, EachItemOpensAFreshWindowModallyAndReturnsWhenItHasGone)
{
    DESK_REQUIRE_TEST_SERVER();
    TestDatabase db;
    db.sign_in();
    QWidget* main = open_window(main_window_definition);
    ASSERT_NE(main, nullptr);

    struct Case {
        const char* item;
        const char* window;
    };
    // The delivery-note item is triggered twice, to check that a second window opens after the
    // first one has gone.
    const Case cases[] = {{"菜单项_基本信息", "PrintInfoWindow"},
                          {"菜单项_设置客户资料", "CustomerWindow"},
                          {"菜单项_送货单", "DeliveryNoteWindow"},
                          {"菜单项_送货单", "DeliveryNoteWindow"}};
    for (const Case& c : cases) {
        QWidget* seen = nullptr;
        bool modal = false;
        // Runs inside the modal window's own loop: looks at it, then closes it.
        QTimer::singleShot(0, [&] {
            seen = find_window(c.window);
            modal = seen && seen->isVisible() && seen->isModal();
            if (seen)
                seen->close();
        });
        item(main, c.item)->trigger();
        EXPECT_NE(seen, nullptr) << c.item;
        EXPECT_TRUE(modal) << c.item;
        // After trigger returns, the window must no longer be found, so the next case cannot pick
        // up a leftover one.
        EXPECT_EQ(find_window(c.window), nullptr) << c.item;
        // The main window stays open throughout.
        EXPECT_TRUE(main->isVisible()) << c.item;
    }
    // Opening and closing the windows must record no messages.
    EXPECT_TRUE(recorder_.messages().empty()) << recorder_.messages().front();
}

}  // namespace
}  // namespace desk::test
