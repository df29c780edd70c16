// The whole start: start_program with its own message loop, real message boxes and windows,
// ending with exit code 0 on every way out and its exit routine run once.
#include "app/exit_routine.h"
#include "app/program_state.h"
#include "app/start_program.h"
#include "platform/controls.h"
#include "platform/windows.h"
#include "tests/app/program_driver.h"
#include "tests/login/login_fixture.h"
#include "tests/support/test_database.h"
#include "tests/support/test_service.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <mysql.h>

namespace desk::test {
namespace {

int exit_routine_runs = 0;

struct ProgramRun {
    int exit_code = -1;
    int exit_routines = 0;
    bool state_released = false;
    bool connection_untouched = false;
};

// Runs the program while the test's driver plays the user.
ProgramRun run_program()
{
    exit_routine_runs = 0;
    register_exit_routine([] { ++exit_routine_runs; });
    ProgramRun run;
    // Whatever the last database action left in the connection value, exit leaves it there.
    st_mysql* const left_by_last_action = program_state().database_connection;
    run.exit_code = start_program();
    // Counted as start_program left it: it must have run the routines itself, once.
    run.exit_routines = exit_routine_runs;
    run.connection_untouched = program_state().database_connection == left_by_last_action;
    const ProgramState& s = program_state();
    run.state_released = s.program_version.empty() && s.value_separator.empty() && s.operator_account.empty() &&
                         !s.report_object;
    return run;
}

class StartProgram : public ::testing::Test {
protected:
    void SetUp() override { service_.use_for_program(); }
    TempRunDirectory run_dir_;
    TestService service_;
};

TEST_F(StartProgram, ClosingTheLoginWindowEndsTheProgram)
{
    ProgramDriver driver({{[] { return window_visible("LoginWindow"); }, [] { find_window("LoginWindow")->close(); }}});
    const ProgramRun run = run_program();
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.exit_routines, 1);
    EXPECT_TRUE(run.state_released);
    EXPECT_TRUE(run.connection_untouched);
    EXPECT_TRUE(driver.messages.empty());
}

TEST_F(StartProgram, SigningInThenClosingTheMainWindowEndsTheProgram)
{
    service_.add_account("赵六", "pw", "db.example", "shop", "dbpw");
    ProgramDriver driver({
        {[] { return window_visible("LoginWindow"); },
         [] {
             control_as<QLineEdit>("LoginWindow", "编辑框_账号")->setText(QStringLiteral("赵六"));
             control_as<QLineEdit>("LoginWindow", "编辑框_密码")->setText(QStringLiteral("pw"));
             QTest::mouseClick(control("LoginWindow", "透明标签_登陆"), Qt::LeftButton);
         }},
        // The program went on after LoginWindow was gone: MainWindow is its window now.
        {[] { return window_visible("MainWindow") && !find_window("LoginWindow"); },
         [] { find_window("MainWindow")->close(); }},
    });
    const ProgramRun run = run_program();
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.exit_routines, 1);
    EXPECT_TRUE(run.state_released);
    EXPECT_EQ(driver.messages, std::vector<std::string>{"登录成功"});
}

// The exit routine neither closes nor clears the connection value; a connection a handler
// had left open would still be open after the exit.
TEST_F(StartProgram, TheExitRoutineLeavesTheConnectionAlone)
{
    DESK_REQUIRE_TEST_SERVER();
    TestDatabase db;
    MYSQL* open_connection = mysql_init(nullptr);
    ASSERT_NE(mysql_real_connect(open_connection, "127.0.0.1", db.name().c_str(), db.password().c_str(),
                                 db.name().c_str(), 3306, nullptr, 0),
              nullptr)
        << mysql_error(open_connection);
    program_state().database_connection = open_connection;

    ProgramDriver driver({{[] { return window_visible("LoginWindow"); }, [] { find_window("LoginWindow")->close(); }}});
    const ProgramRun run = run_program();
    EXPECT_EQ(run.exit_routines, 1);
    EXPECT_TRUE(run.state_released);
    EXPECT_TRUE(run.connection_untouched);
    EXPECT_EQ(mysql_ping(open_connection), 0) << "the exit routine closed the connection";

    program_state().database_connection = nullptr;
    mysql_close(open_connection);
}

TEST(StartProgramVersion, AFailedVersionCheckEndsTheProgramWithoutAWindow)
{
    TempRunDirectory run_dir;
    TestService service({.forum_versions = {"1.2"}});
    service.use_for_program();
    ProgramDriver driver({});
    const ProgramRun run = run_program();
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.exit_routines, 1);
    EXPECT_TRUE(run.state_released);
    EXPECT_EQ(driver.messages,
              std::vector<std::string>{"版本有更新，请下载最新版本，如未自动打开网页，请到" + service.host() + "下载"});
    EXPECT_EQ(driver.opened.size(), 1u);
}

TEST(StartProgramRegistration, AMissingRegistrationCommandStillEndsWithZero)
{
    TempRunDirectory run_dir(false);
    EmptyPath no_commands;
    TestService service;
    service.use_for_program();
    ProgramDriver driver({{[] { return window_visible("LoginWindow"); }, [] { find_window("LoginWindow")->close(); }}});
    const ProgramRun run = run_program();
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.exit_routines, 1);
    EXPECT_EQ(driver.messages, std::vector<std::string>{"打印控件注册失败，请用管理员方式运行"});
}

}  // namespace
}  // namespace desk::test
