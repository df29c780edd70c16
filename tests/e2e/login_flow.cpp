// The program from its start: the login window with the demo page, a sign-in against the
// service and the database, the main window, and the end with exit code 0.
#include "app/program_state.h"
#include "app/start_program.h"
#include "platform/controls.h"
#include "platform/windows.h"
#include "tests/app/program_driver.h"
#include "tests/e2e/e2e_support.h"
#include "tests/support/test_database.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace desk::test {
namespace {

TEST(EndToEnd, SignInFromTheLoginWindowToTheMainWindow)
{
    DESK_REQUIRE_TEST_SERVER();
    ASSERT_TRUE(on_x_server()) << "run under Xvfb with QT_QPA_PLATFORM=xcb";
    E2eWorld world;
    std::string login_shot, main_shot;
    std::string signed_in_database;

    ProgramDriver driver({
        // The login window, once the demo page has arrived in it.
        {[] {
             auto* browser = control_as<QTextBrowser>("LoginWindow", "超文本浏览框1");
             return window_visible("LoginWindow") && browser && !browser->toPlainText().isEmpty();
         },
         [&] {
             control_as<QLineEdit>("LoginWindow", "编辑框_账号")->setText(QString::fromStdString(world.account));
             control_as<QLineEdit>("LoginWindow", "编辑框_密码")->setText(QString::fromStdString(world.password));
             login_shot = save_screenshot(find_window("LoginWindow"), "login_window");
             QTest::mouseClick(control("LoginWindow", "透明标签_登陆"), Qt::LeftButton);
         }},
        {[] { return window_visible("MainWindow") && !find_window("LoginWindow"); },
         [&] {
             signed_in_database = program_state().database_user;
             main_shot = save_screenshot(find_window("MainWindow"), "main_window");
             find_window("MainWindow")->close();
         }},
    });
    EXPECT_EQ(start_program(), 0);
    EXPECT_EQ(driver.messages, std::vector<std::string>{"登录成功"});
    EXPECT_EQ(signed_in_database, world.database->name());
    EXPECT_GT(QFileInfo(QString::fromStdString(login_shot)).size(), 0);
    EXPECT_GT(QFileInfo(QString::fromStdString(main_shot)).size(), 0);
}

}  // namespace
}  // namespace desk::test
