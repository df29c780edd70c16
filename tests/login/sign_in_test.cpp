// Signing in from the login window against a real service.
#include "app/login/login_handlers.h"
#include "app/program_state.h"
#include "app/settings.h"
#include "platform/https_fetch.h"
#include "platform/controls.h"
#include "platform/gbk.h"
#include "platform/windows.h"
#include "tests/login/login_fixture.h"
#include "tests/support/message_recorder.h"
#include "tests/support/test_service.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace desk::test {
namespace {

// Program state is shared across tests; emptying all five credential strings keeps a grant from an
// earlier test from satisfying a later check.
void clear_credentials()
{
    ProgramState& s = program_state();
    for (std::string* v : {&s.server_host, &s.database_name, &s.database_user, &s.database_password,
                           &s.operator_account})
        v->clear();
}

void type_into(const char* box, const std::string& utf8)
{
    // setText sends no key events, so the handler sees exactly the text given.
    control_as<QLineEdit>("LoginWindow", box)->setText(QString::fromStdString(utf8));
}

// Presses the sign-in label with the mouse, as the user does.
void press_sign_in()
{
    QTest::mouseClick(control("LoginWindow", "透明标签_登陆"), Qt::LeftButton);
}

class SignIn : public ::testing::Test {
protected:
    void SetUp() override
    {
        clear_credentials();
        // The service becomes the program's sign-in service before the window opens, and the
        // recorder is emptied afterwards, so messages of start-up itself are not counted.
        service_.use_for_program();
        // An account that grants, with the host, database name and database password the grant
        // must carry into the program state.
        service_.add_account("王五", "right pw", "db.example", "shop_w", "dbpw");
        window_ = open_login_window();
        ASSERT_NE(window_, nullptr);
        recorder_.clear();
    }
    void TearDown() override
    {
        close_all_windows();
        clear_credentials();
    }

    // Nothing of an attempt that did not grant may stay behind.
    void expect_nothing_changed(const char* what)
    {
        EXPECT_EQ(find_window("LoginWindow"), window_) << what;
        EXPECT_EQ(find_window("MainWindow"), nullptr) << what;
        const ProgramState& s = program_state();
        EXPECT_EQ(s.server_host + s.database_name + s.database_user + s.database_password + s.operator_account, "")
            << what;
        // Nothing may have been written to the settings file either, neither account nor password.
        EXPECT_EQ(saved_value("登陆账号", "账号"), "") << what;
        EXPECT_EQ(saved_value("登陆密码", "密码"), "") << what;
    }

    TempRunDirectory run_;
    TestService service_;
    MessageRecorder recorder_;
    QWidget* window_ = nullptr;
};

TEST_F(SignIn, EmptyBoxesSendNothing)
{
    struct Case {
        const char* account;
        const char* password;
    };
    // Each case leaves at least one box empty; the service must never be asked for any of them, as
    // the check at the end confirms.
    const Case cases[] = {{"", "right pw"}, {"王五", ""}, {"", ""}};
    for (const Case& c : cases) {
        type_into("编辑框_账号", c.account);
        type_into("编辑框_密码", c.password);
        // Emptied within the loop so each case must yield exactly its own single message.
        recorder_.clear();
        press_sign_in();
        EXPECT_EQ(recorder_.messages(), std::vector<std::string>{"账号或密码不可为空！"}) << c.account << "/" << c.password;
        expect_nothing_changed(c.account);
    }
    EXPECT_TRUE(service_.received().empty());
}

TEST_F(SignIn, BoxesHoldingSpacesAreSentAsTyped)
{
    // A box holding only a space is not empty: no trimming takes place, the request goes out, and
    // the service refuses an account it does not know.
    type_into("编辑框_账号", " ");
    type_into("编辑框_密码", " ");
    press_sign_in();
    ASSERT_EQ(service_.received().size(), 1u);
    EXPECT_EQ(service_.received().back().name, " ");
    EXPECT_EQ(service_.received().back().password, " ");
    EXPECT_EQ(recorder_.messages(), std::vector<std::string>{"登陆失败"});
    expect_nothing_changed("spaces");
}

TEST_F(SignIn, AGrantSetsTheStateSavesTheCredentialsAndOpensTheMainWindow)
{
    type_into("编辑框_账号", "王五");
    type_into("编辑框_密码", "right pw");

    // MainWindow must be up before LoginWindow goes, or the program would end in between.
    bool login_alive_when_main_shown = false;
    // Installed on the whole application, the filter sees MainWindow's Show event wherever it is
    // sent; returning false lets the event go on to the window.
    struct Watch : QObject {
        bool* alive;
        explicit Watch(bool* a) : alive(a) { qApp->installEventFilter(this); }
        ~Watch() override { qApp->removeEventFilter(this); }
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Show && o->objectName() == QStringLiteral("MainWindow"))
                *alive = find_window("LoginWindow") != nullptr && find_window("LoginWindow")->isVisible();
            return false;
        }
    } watch(&login_alive_when_main_shown);

    press_sign_in();
    EXPECT_EQ(recorder_.messages(), std::vector<std::string>{"登录成功"});
    const ProgramState& s = program_state();
    EXPECT_EQ(s.server_host, "db.example");
    EXPECT_EQ(s.database_name, "shop_w");
    // The reply carries no user, and the database name serves as the user.
    EXPECT_EQ(s.database_user, "shop_w");
    EXPECT_EQ(s.database_password, "dbpw");
    EXPECT_EQ(s.operator_account, gbk("王五"));

    EXPECT_EQ(saved_value("登陆账号", "账号"), "王五");
    // "right pw" under the default factor 372519, worked out by hand: byte c gives (c - 1) * 372519.
    ASSERT_EQ(settings().scramble_factor, 372519) << "the saved text below is worked out for the default factor";
    // Worked through for the first group: 'r' is byte 114, and 113 × 372519 = 42094647; every
    // group ends in O.
    EXPECT_EQ(saved_value("登陆密码", "密码"),
              "42094647O38741976O37996938O38369457O42839685O11548089O41349609O43957242O");

    QWidget* main = find_window("MainWindow");
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(login_alive_when_main_shown);
    EXPECT_EQ(find_window("LoginWindow"), nullptr);

    // The next start shows both again.
    close_all_windows();
    ASSERT_NE(open_login_window(), nullptr);
    EXPECT_EQ(gbk_to_utf8(control_text("LoginWindow", "编辑框_账号")), "王五");
    EXPECT_EQ(gbk_to_utf8(control_text("LoginWindow", "编辑框_密码")), "right pw");
}

TEST_F(SignIn, AccountAndPasswordReachTheServiceByteForByte)
{
    // Query separators, a percent sign, spaces and Chinese characters, with a trailing space kept;
    // any of them unencoded would change what the service receives.
    const std::string account = "a&b=c#d+e%f g张三 ";
    const std::string password = " p&=#+%密 码";
    service_.add_account(account, password, "h", "n", "p");
    type_into("编辑框_账号", account);
    type_into("编辑框_密码", password);
    press_sign_in();
    ASSERT_EQ(service_.received().size(), 1u);
    // What arrives is the GBK form of the typed text, not its UTF-8.
    EXPECT_EQ(service_.received().back().name, gbk(account));
    EXPECT_EQ(service_.received().back().password, gbk(password));
    EXPECT_EQ(recorder_.messages(), std::vector<std::string>{"登录成功"});
    EXPECT_EQ(program_state().operator_account, gbk(account));
}

TEST_F(SignIn, ARefusalChangesNothingAndAllowsAnotherTry)
{
    type_into("编辑框_账号", "王五");
    type_into("编辑框_密码", "wrong pw");
    press_sign_in();
    EXPECT_EQ(recorder_.messages(), std::vector<std::string>{"登陆失败"});
    expect_nothing_changed("refusal");
    // The failed password stays in its box, so the second try only needs the password retyped.
    EXPECT_EQ(gbk_to_utf8(control_text("LoginWindow", "编辑框_密码")), "wrong pw");

    type_into("编辑框_密码", "right pw");
    recorder_.clear();
    press_sign_in();
    EXPECT_EQ(recorder_.messages(), std::vector<std::string>{"登录成功"});
}

TEST_F(SignIn, NoAnswerIsNeverTakenForAGrant)
{
    const long saved_timeout = settings().fetch_timeout_ms;
    // Lowered so the silent service fails in 1.5 seconds instead of waiting out the default limit.
    settings().fetch_timeout_ms = 1500;
    TestService failing({.sign_in_status = 500});
    TestService silent({.delay_ms = 600000});
    // One byte beyond the largest body the fetch accepts.
    TestService oversized({.sign_in_bytes = static_cast<long long>(max_fetched_body_bytes) + 1});
    // 2^50 bytes, far more than could be read; the fetch must give up at its bound rather than
    // read on.
    TestService endless({.sign_in_bytes = 1LL << 50});
    TestService no_reply({.sign_in_bytes = 200});  // digits that decode to no field
    std::string closed_host;
    {
        TestService gone;
        // Only the address outlives the block: the service is destroyed there, so sign-in reaches
        // an address where nothing answers.
        closed_host = gone.host();
    }
    struct Case {
        const char* what;
        std::string host;
    };
    const Case cases[] = {
        {"HTTP error status", failing.host()}, {"silent service", silent.host()}, {"service gone", closed_host},
        {"oversized reply", oversized.host()}, {"endless reply", endless.host()}, {"reply without markers", no_reply.host()}};
    type_into("编辑框_账号", "王五");
    type_into("编辑框_密码", "right pw");
    for (const Case& c : cases) {
        settings().service_host = c.host;
        recorder_.clear();
        press_sign_in();
        EXPECT_EQ(recorder_.messages(), std::vector<std::string>{"登陆失败"}) << c.what;
        expect_nothing_changed(c.what);
    }
    settings().fetch_timeout_ms = saved_timeout;
}

TEST_F(SignIn, TheRegistrationLabelOpensTheHomePage)
{
    QTest::mouseClick(control("LoginWindow", "透明标签_注册"), Qt::LeftButton);
    // The address goes to the recorder instead of a browser; it must be the service's host, and no
    // message may appear.
    EXPECT_EQ(recorder_.opened_addresses(), std::vector<std::string>{service_.host()});
    EXPECT_TRUE(recorder_.messages().empty());
    EXPECT_EQ(find_window("LoginWindow"), window_);
}

}  // namespace
}  // namespace desk::test
