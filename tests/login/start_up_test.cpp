// Start-up in the login window: the engine module, its registration, the settings file and
// the remembered credentials, on real windows against a real service.
#include "app/deploy_report_engine.h"
#include "app/settings.h"
#include "app/settings_file.h"
#include "platform/controls.h"
#include "platform/gbk.h"
#include "platform/ini_file.h"
#include "report/class_registry.h"
#include "tests/login/login_fixture.h"
#include "tests/support/message_recorder.h"
#include "tests/support/test_service.h"
#include "tests/support/untrusted_files.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextBrowser>
#include <climits>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <sys/stat.h>

namespace desk::test {
namespace {

std::string canonical(const std::string& path)
{
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? resolved : path;
}

class StartUp : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // One service for the whole suite, made before the first test and deleted after the last,
        // so every start-up in the suite talks to the same running service.
        service_ = new TestService();
        service_->use_for_program();
    }
    static void TearDownTestSuite()
    {
        delete service_;
        service_ = nullptr;
    }
    // The registry file is removed before each test, so a registration left by an earlier test
    // cannot satisfy wait_for_registration.
    void SetUp() override { std::remove(class_registry_path().c_str()); }
    void TearDown() override { close_all_windows(); }

    static std::string box(const char* name) { return gbk_to_utf8(control_text("LoginWindow", name)); }

    static TestService* service_;
    MessageRecorder recorder_;
};

TestService* StartUp::service_ = nullptr;

TEST_F(StartUp, FirstStartWritesTheModuleRegistersItAndCreatesTheSettings)
{
    TempRunDirectory run;
    QWidget* window = open_login_window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(recorder_.messages().empty());

    const std::string module = file_bytes(run.file("gregn6.dll"));
    EXPECT_EQ(module.size(), report_engine_block().size());
    // The module written out is byte for byte the engine library built beside the tests.
    EXPECT_EQ(module, file_bytes(DESK_BINARY_DIR "/engine/libgregn6.so"));
    // The flag is set to "1" once registration has gone through.
    EXPECT_EQ(saved_value("是否注册控件", "状态"), "1");
    EXPECT_EQ(box("编辑框_账号"), "");
    EXPECT_EQ(box("编辑框_密码"), "");

    // The remembered password is kept from other users of the machine.
    struct stat st {};
    ASSERT_EQ(::stat(settings_file_path().c_str(), &st), 0);
    // Owner read and write only, whatever the umask; group and others get nothing.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // The command received the whole path, spaces and all, and registered that very file.
    const std::string dll = canonical(run.file("gregn6.dll"));
    EXPECT_EQ(wait_for_registration(dll), dll);
}

TEST_F(StartUp, LaterStartsKeepTheModuleRegisterAgainAndFillTheBoxes)
{
    TempRunDirectory run;
    ASSERT_NE(open_login_window(), nullptr);
    const std::string dll = canonical(run.file("gregn6.dll"));
    ASSERT_EQ(wait_for_registration(dll), dll);
    struct stat first {};
    // The first file's inode and time are kept to compare with the second start.
    ASSERT_EQ(::stat(dll.c_str(), &first), 0);
    close_all_windows();

    // What a granted sign-in leaves behind.
    // "p w#密" (GBK 70 20 77 23 C3 DC) scrambled by hand under the default factor 372519.
    ASSERT_EQ(settings().scramble_factor, 372519) << "the saved text below is worked out for the default factor";
    write_ini_value(settings_file_path(), gbk("登陆账号"), gbk("账号"), gbk("李四"));
    write_ini_value(settings_file_path(), gbk("登陆密码"), gbk("密码"),
                    "41349609O11548089O43957242O12665646O72268686O81581661O");
    // "0" makes the program treat registration as not done, so this start must register again;
    // removing the registry makes the wait below succeed only on that new registration.
    write_ini_value(settings_file_path(), gbk("是否注册控件"), gbk("状态"), "0");
    std::remove(class_registry_path().c_str());

    ASSERT_NE(open_login_window(), nullptr);
    EXPECT_EQ(box("编辑框_账号"), "李四");
    EXPECT_EQ(box("编辑框_密码"), "p w#密");
    EXPECT_EQ(saved_value("是否注册控件", "状态"), "1");
    EXPECT_EQ(wait_for_registration(dll), dll);
    struct stat second {};
    ASSERT_EQ(::stat(dll.c_str(), &second), 0);
    // The same inode and nanosecond time mean the module was neither replaced nor rewritten by the
    // second start.
    EXPECT_EQ(second.st_ino, first.st_ino);
    EXPECT_EQ(second.st_mtim.tv_nsec, first.st_mtim.tv_nsec);
    EXPECT_TRUE(recorder_.messages().empty());
}

TEST_F(StartUp, AnExistingModuleIsNeverReplaced)
{
    // A fixed seed makes the noise the same on every run.
    std::mt19937 rng(7);
    std::string noise(300000, '\0');
    for (char& c : noise)
        c = static_cast<char>(rng());
    // An empty file, a short foreign file and 300000 random bytes: none is the engine, and each
    // must be left exactly as found.
    const std::string contents[] = {"", "MZ not our engine", noise};
    for (const std::string& content : contents) {
        TempRunDirectory run;
        write_file_bytes(run.file("gregn6.dll"), content);
        ASSERT_NE(open_login_window(), nullptr);
        EXPECT_EQ(file_bytes(run.file("gregn6.dll")), content) << content.size() << " bytes";
        EXPECT_EQ(saved_value("是否注册控件", "状态"), "1");
        close_all_windows();
    }
}

TEST_F(StartUp, AModuleAnotherUserCouldWriteIsToldAndNeverRegistered)
{
    for (const auto& c : untrusted_file_cases) {
        TempRunDirectory run;
        const std::string dll = run.file("gregn6.dll");
        write_file_bytes(dll, std::string(report_engine_block()));
        // Cases the helper cannot set up in this environment are skipped rather than failed.
        if (!make_untrusted(dll, c))
            continue;
        recorder_.clear();
        QWidget* window = open_login_window();
        ASSERT_NE(window, nullptr) << c.what;
        EXPECT_TRUE(window->isVisible()) << c.what;
        // The one message is "文件 ", the module's path and the case's own ending.
        EXPECT_EQ(recorder_.messages(), std::vector<std::string>{"文件 " + report_engine_path() + c.told})
            << c.what;
        EXPECT_EQ(saved_value("是否注册控件", "状态"), "") << c.what;
        // Neither the settings flag nor the registry may record anything.
        EXPECT_EQ(registered_module("GridppReport"), "") << c.what;
        close_all_windows();
    }
}

TEST_F(StartUp, AMissingRegistrationCommandIsToldAndStartUpGoesOn)
{
    TempRunDirectory run(false);
    // No command beside the program and none on PATH, so registration cannot run at all.
    EmptyPath no_commands;
    QWidget* window = open_login_window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(recorder_.messages(), std::vector<std::string>{"打印控件注册失败，请用管理员方式运行"});
    EXPECT_EQ(saved_value("是否注册控件", "状态"), "");
    // The module is still written in full; only registration is missing.
    EXPECT_EQ(file_bytes(run.file("gregn6.dll")).size(), report_engine_block().size());
}

TEST_F(StartUp, AnAccountWithoutPasswordFillsOnlyTheAccountBox)
{
    TempRunDirectory run;
    // Only the account key is written; no password key exists.
    write_ini_value(settings_file_path(), gbk("登陆账号"), gbk("账号"), "alone");
    ASSERT_NE(open_login_window(), nullptr);
    EXPECT_EQ(box("编辑框_账号"), "alone");
    EXPECT_EQ(box("编辑框_密码"), "");
}

TEST_F(StartUp, ACorruptSettingsFileNeverStopsStartUp)
{
    std::mt19937 rng(11);
    std::string garbage(64 * 1024, '\0');
    for (char& c : garbage)
        c = static_cast<char>(rng());
    // Keys with no section header, then a section header lacking its bracket and a number far
    // beyond any integer type.
    const std::string sectionless = gbk("账号=nobody\r\n密码=12O\r\n状态=1\r\n");
    const std::string unclosed = gbk("[登陆账号\r\n账号=half\r\n[登陆密码]\r\n密码=-5O99999999999999999999O\r\n");
    // 48 MiB, beyond what the settings reader accepts.
    const std::string huge(48 * 1024 * 1024, 'x');
    struct Case {
        const char* what;
        const std::string& bytes;
        bool recorded;  // a file beyond the reader's bound is left as it is
    };
    const Case cases[] = {{"binary garbage", garbage, true},
                          {"no sections", sectionless, true},
                          {"broken section", unclosed, true},
                          {"huge", huge, false}};
    for (const Case& c : cases) {
        TempRunDirectory run;
        write_file_bytes(settings_file_path(), c.bytes);
        QWidget* window = open_login_window();
        ASSERT_NE(window, nullptr) << c.what;
        EXPECT_TRUE(window->isVisible()) << c.what;
        EXPECT_EQ(box("编辑框_账号"), "") << c.what;
        EXPECT_EQ(saved_value("是否注册控件", "状态"), c.recorded ? "1" : "") << c.what;
        if (!c.recorded) {
            // The huge file is left at its size, not rewritten.
            EXPECT_EQ(file_bytes(settings_file_path()).size(), c.bytes.size()) << c.what;
        }
        close_all_windows();
    }

    // A FIFO under the name, with nobody writing to it, must not hold start-up up.
    TempRunDirectory run;
    // Opening a FIFO for reading blocks until a writer appears; start-up must still show the
    // window.
    ASSERT_EQ(::mkfifo(settings_file_path().c_str(), 0600), 0);
    QWidget* window = open_login_window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    struct stat st {};
    ASSERT_EQ(::lstat(settings_file_path().c_str(), &st), 0);
    // The FIFO is still there afterwards, not replaced by a regular file.
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(StartUp, TheWindowMatchesItsFormAndPlacesTheBrowserBox)
{
    TempRunDirectory run;
    QWidget* window = open_login_window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("登陆窗口"));
    EXPECT_EQ(window->size(), QSize(1315, 753));
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(230, 230, 230));

    struct Place {
        const char* name;
        const char* parent;
        QRect geometry;
    };
    const Place places[] = {
        {"图片框1", "LoginWindow", {8, 0, 485, 725}},
        {"透明标签_登陆", "图片框1", {56, 400, 176, 72}},
        {"透明标签2", "图片框1", {-1, 480, 480, 64}},
        {"透明标签_注册", "图片框1", {56, 576, 368, 104}},
        {"编辑框_账号", "LoginWindow", {115, 195, 309, 45}},
        {"编辑框_密码", "LoginWindow", {115, 320, 309, 45}},
        {"外形框1", "LoginWindow", {496, 0, 832, 727}},
        {"超文本浏览框1", "外形框1", {0, 0, 852, 727}},
    };
    for (const Place& p : places) {
        QWidget* w = control("LoginWindow", p.name);
        ASSERT_NE(w, nullptr) << p.name;
        EXPECT_EQ(w->parentWidget()->objectName(), QString::fromUtf8(p.parent)) << p.name;
        EXPECT_EQ(w->geometry(), p.geometry) << p.name;
    }
    // The browser box is disabled, so it takes no clicks or keys.
    EXPECT_FALSE(control("LoginWindow", "超文本浏览框1")->isEnabled());
    // The login picture comes prepared in its box's size.
    const QPixmap picture = control_as<QLabel>("LoginWindow", "图片框1")->pixmap();
    EXPECT_EQ(picture.size(), QSize(485, 725));
    // The control text is GBK, so the expected text is the GBK prompt followed by the home page
    // address.
    EXPECT_EQ(control_text("LoginWindow", "透明标签2"),
              gbk("请用注册的账号登陆 （不支持  中文）\r\n\r\n账号注册:") + settings().home_page);

    auto* password = control_as<QLineEdit>("LoginWindow", "编辑框_密码");
    password->setText(QStringLiteral("abc"));
    // Each typed character shows as one asterisk.
    EXPECT_EQ(password->displayText(), QStringLiteral("***"));

    // The demo page arrives by itself, after the window is already up.
    auto* browser = control_as<QTextBrowser>("LoginWindow", "超文本浏览框1");
    // Up to 30 seconds for the page to arrive from the service.
    EXPECT_TRUE(QTest::qWaitFor([&] { return browser->toPlainText().contains(QStringLiteral("送货单打印系统")); },
                                30000));
}

}  // namespace
}  // namespace desk::test
