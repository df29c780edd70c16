// The version check at start-up, against forum pages of a real service.
#include "app/deploy_report_engine.h"
#include "app/settings.h"
#include "app/version_check.h"
#include "platform/controls.h"
#include "platform/windows.h"
#include "tests/login/login_fixture.h"
#include "tests/support/message_recorder.h"
#include "tests/support/test_service.h"

#include <QApplication>
#include <QEvent>
#include <gtest/gtest.h>

namespace desk::test {
namespace {

// Notes whether a window named LoginWindow was ever shown.
class ShowWatch : public QObject {
public:
    // The filter is installed on the whole application, so Show events of every object pass
    // through eventFilter while the watcher lives. The destructor removes it so that later tests
    // never call into a destroyed object.
    ShowWatch() { qApp->installEventFilter(this); }
    ~ShowWatch() override { qApp->removeEventFilter(this); }
    // Only ever set to true and never reset, so it records whether a Show event happened at any
    // point during the watcher's life.
    bool login_shown = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The match is by object name alone, so any object named LoginWindow counts. Returning
        // false lets the event go on to its target unchanged.
        if (event->type() == QEvent::Show && watched->objectName() == QStringLiteral("LoginWindow"))
            login_shown = true;
        return false;
    }
};

// Everything is captured before start_against closes the windows, so the checks can run after
// teardown.
struct Outcome {
    bool passed = false;
    bool shown = false;
    std::vector<std::string> messages;
    std::vector<std::string> opened;
    std::string registration_state;
    bool module_written = false;
};

// With a service, the program is pointed at it. With null, both service_host and home_page are set
// to the given host, which is expected to have nothing listening, so the check and its message
// both use that host. The saved host is put back only on the null branch.
Outcome start_against(TestService* service, const std::string& unreachable_host = {})
{
    // These three objects are built before the login window opens, so they see every message,
    // opened address and Show event from start-up.
    TempRunDirectory run;
    MessageRecorder recorder;
    ShowWatch watch;
    const std::string saved_host = settings().service_host;
    if (service)
        service->use_for_program();
    else
        settings().service_host = settings().home_page = unreachable_host;

    Outcome out;
    // Passing needs both a returned window and a window that can still be found by name
    // afterwards.
    out.passed = open_login_window() != nullptr;
    out.passed = out.passed && find_window("LoginWindow") != nullptr;
    out.shown = watch.login_shown;
    out.messages = recorder.messages();
    out.opened = recorder.opened_addresses();
    out.registration_state = saved_value("是否注册控件", "状态");
    // Only sizes are compared: the file written into the run directory must be as long as
    // report_engine_block.
    out.module_written = file_bytes(run.file("gregn6.dll")).size() == report_engine_block().size();
    close_all_windows();
    if (!service)
        settings().service_host = settings().home_page = saved_host;
    return out;
}

// The failure path shared by the tests: the login neither passes nor shows, and there is exactly
// one message naming the host and exactly one opened address, the version page on that host.
void expect_update_asked(const Outcome& out, const std::string& host, const char* what)
{
    EXPECT_FALSE(out.passed) << what;
    EXPECT_FALSE(out.shown) << what;
    EXPECT_EQ(out.messages,
              std::vector<std::string>{"版本有更新，请下载最新版本，如未自动打开网页，请到" + host + "下载"})
        << what;
    EXPECT_EQ(out.opened,
              std::vector<std::string>{"https://" + host + "/forum.php?mod=viewthread&tid=4&page=1&extra=#pid5"})
        << what;
    // The engine and the settings were seen to before the check.
    EXPECT_EQ(out.registration_state, "1") << what;
    EXPECT_TRUE(out.module_written) << what;
}

TEST(VersionCheck, TheSameVersionLetsStartUpGoOn)
{
    // The page's marker holds "1.1", which this test expects to equal the program's own version:
    // there is no message and no page is opened.
    TestService service({.forum_versions = {"1.1"}});
    const Outcome out = start_against(&service);
    EXPECT_TRUE(out.passed);
    EXPECT_TRUE(out.shown);
    EXPECT_TRUE(out.messages.empty());
    EXPECT_TRUE(out.opened.empty());
}

TEST(VersionCheck, AnyOtherPageEndsTheProgramBeforeTheWindowShows)
{
    struct Case {
        const char* what;
        std::vector<std::string> versions;
    };
    // A leading space makes " 1.1" differ as a string. An empty list serves a page with no marker.
    // With "1.2" then "1.1", the first marker decides, even though the second would match.
    const Case cases[] = {
        {"newer version", {"1.2"}},
        {"version with a space", {" 1.1"}},
        {"no marker", {}},
        {"only the first marker counts", {"1.2", "1.1"}},
    };
    for (const Case& c : cases) {
        // Each case gets a new service, so no case sees another's page.
        TestService service({.forum_versions = c.versions});
        expect_update_asked(start_against(&service), service.host(), c.what);
    }
}

TEST(VersionCheck, AnUnreachableOrSilentServiceEndsTheProgram)
{
    const long saved_timeout = settings().fetch_timeout_ms;
    // A 1500 ms timeout against a 600000 ms delay makes the silent case end through the timeout,
    // not through any reply.
    settings().fetch_timeout_ms = 1500;
    {
        TestService silent({.delay_ms = 600000});
        expect_update_asked(start_against(&silent), silent.host(), "silent service");
    }
    std::string closed_host;
    {
        // The service is built and destroyed inside this scope, so its host is known but nothing
        // listens there any more.
        TestService gone;
        closed_host = gone.host();
    }
    expect_update_asked(start_against(nullptr, closed_host), closed_host, "service gone");
    settings().fetch_timeout_ms = saved_timeout;
}

TEST(VersionCheck, TheUpdateMessageSpellsAHomePageOfChineseCharactersRight)
{
    TestService service({.forum_versions = {"1.2"}});
    service.use_for_program();
    const std::string saved_home = settings().home_page;
    settings().home_page = "送货单.example";  // settings are UTF-8, messages GBK
    MessageRecorder recorder;
    // check_version is called directly with no window. It returns false because the page's "1.2"
    // differs from the program's version.
    EXPECT_FALSE(check_version());
    settings().home_page = saved_home;
    EXPECT_EQ(recorder.messages(),
              std::vector<std::string>{"版本有更新，请下载最新版本，如未自动打开网页，请到送货单.example下载"});
}

}  // namespace
}  // namespace desk::test
