// The demo page's fetch ends with the program: a service that never answers does not keep
// the process alive after its last window has gone.
#include "app/login/demo_page.h"
#include "app/settings.h"
#include "tests/support/test_service.h"

#include <QTextBrowser>
#include <chrono>
#include <gtest/gtest.h>

namespace desk::test {
namespace {

TEST(DemoPage, ALoadStillRunningIsCalledOffAtTheEnd)
{
    const long saved_timeout = settings().fetch_timeout_ms;
    settings().fetch_timeout_ms = 120000;  // far beyond what the test waits
    TestService silent({.delay_ms = 600000});
    silent.use_for_program();
    {
        QTextBrowser view;
        load_demo_page(&view);
        load_demo_page(&view);
        const auto started = std::chrono::steady_clock::now();
        wait_for_demo_page_loads();
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
        EXPECT_TRUE(view.toPlainText().isEmpty());
    }
    settings().fetch_timeout_ms = saved_timeout;
}

}  // namespace
}  // namespace desk::test
