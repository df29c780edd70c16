// The forum, demo and home pages of the local service, and its slow mode.
#include "app/login/markers.h"
#include "platform/gbk.h"
#include "service_fetch.h"
#include "tests/support/test_service.h"

#include <gtest/gtest.h>

namespace desk::test {
namespace {

// The forum page's version as the program reads it: UTF-8 turned into GBK, then the marker.
std::string version_on(const FetchResult& page)
{
    // The body is UTF-8 and is turned into GBK so it can be searched with the GBK markers; the
    // version found is turned back into UTF-8 to compare it with the expected text.
    return gbk_to_utf8(extract_between_markers(utf8_to_gbk(page.body), gbk("【版本号"), gbk("】"), 0, false));
}

TEST(ServicePages, ForumPageAnnouncesTheVersionsItIsGiven)
{
    // With several versions given, the first one is read back (for example "1.2" from {"1.2",
    // "1.1"}); a leading space is kept; with none, nothing is read back.
    const struct {
        std::vector<std::string> versions;
        const char* read_back;
    } cases[] = {
        {{"1.1"}, "1.1"},
        {{"1.2"}, "1.2"},
        {{" 1.1"}, " 1.1"},
        {{"1.2", "1.1"}, "1.2"},
        {{}, ""},
    };
    for (const auto& c : cases) {
        TestService service({.forum_versions = c.versions});
        service.use_for_program();
        const FetchResult page = fetch("/forum.php?mod=viewthread&tid=4&page=1&extra=#pid5");
        ASSERT_TRUE(page.ok());
        EXPECT_EQ(version_on(page), c.read_back);
        // The marker text appears on the page exactly when at least one version was given.
        EXPECT_EQ(page.body.find("版本号") != std::string::npos, !c.versions.empty());
        // The round trip returns the same text only when every character on the page has a GBK
        // form.
        EXPECT_EQ(gbk_to_utf8(utf8_to_gbk(page.body)), page.body) << "the page is UTF-8 that GBK can hold";
    }
}

TEST(ServicePages, DefaultServiceAnnouncesOnePointOne)
{
    TestService service;
    service.use_for_program();
    EXPECT_EQ(version_on(fetch("/forum.php?mod=viewthread&tid=4&page=1&extra=")), "1.1");
}

TEST(ServicePages, DemoAndHomePagesAreChineseHtml)
{
    TestService service;
    service.use_for_program();
    for (const char* path : {"/demo/", "/"}) {
        const FetchResult page = fetch(path);
        ASSERT_TRUE(page.ok()) << path;
        EXPECT_NE(page.body.find("<html"), std::string::npos) << path;
        EXPECT_NE(page.body.find("charset=\"utf-8\""), std::string::npos) << path;
        EXPECT_NE(page.body.find("送货单"), std::string::npos) << path;
    }
    EXPECT_NE(fetch("/").body.find("账号注册"), std::string::npos);
    const FetchResult missing = fetch("/no/such/page");
    // The service answered, so an unknown path is an HTTP 404 rather than a failure to reach the
    // service.
    EXPECT_TRUE(missing.reached);
    EXPECT_EQ(missing.status, 404);
}

TEST(ServicePages, SlowServiceEndsTheFetchWithNothing)
{
    // The service waits 20000 ms before it answers, far beyond the 300 ms fetch timeout set below.
    TestService service({.delay_ms = 20000});
    service.use_for_program();
    // settings() is shared with later tests, so the timeout is put back once both fetches have
    // ended.
    const long saved_timeout = settings().fetch_timeout_ms;
    settings().fetch_timeout_ms = 300;
    service.add_account("a", "b", "h", "n", "p");
    const FetchResult sign_in = fetch(sign_in_path("a", "b"));
    const FetchResult forum = fetch("/forum.php");
    settings().fetch_timeout_ms = saved_timeout;
    // A timed-out fetch counts as never reached and carries no body, the same as a service that
    // cannot be reached at all.
    EXPECT_FALSE(sign_in.reached);
    EXPECT_EQ(sign_in.body, "");
    EXPECT_FALSE(forum.reached);
    EXPECT_EQ(forum.body, "");
}

}  // namespace
}  // namespace desk::test
