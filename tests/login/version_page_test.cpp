// Reading the version off the forum page.
#include "app/settings.h"
#include "app/version_check.h"
#include "platform/gbk.h"

#include <gtest/gtest.h>

namespace desk {
namespace {

// page_version returns the text between the first "【版本号" and the next "】", as GBK. An unclosed
// marker, a "】" that comes only before the marker, an empty marker or an empty page all give an
// empty string.
TEST(VersionPage, TheFirstMarkerAloneCounts)
{
    struct Case {
        const char* page;  // UTF-8, as served
        const char* version;
    };
    const Case cases[] = {
        {"<p>当前【版本号1.1】</p>", "1.1"},
        {"【版本号1.2】", "1.2"},
        {"【版本号 1.1】", " 1.1"},
        {"【版本号1.2】 then 【版本号1.1】", "1.2"},
        {"no marker at all", ""},
        {"【版本号1.1", ""},
        {"】1.1【版本号", ""},
        {"【版本号】", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(page_version(c.page), gbk(c.version)) << c.page;
}

TEST(VersionPage, AddressKeepsItsFragment)
{
    const std::string saved = settings().service_host;
    settings().service_host = "svc.example";
    // The whole address is returned, including the "#pid5" fragment at its end.
    EXPECT_EQ(version_page_address(), "https://svc.example/forum.php?mod=viewthread&tid=4&page=1&extra=#pid5");
    settings().service_host = saved;
}

}  // namespace
}  // namespace desk
