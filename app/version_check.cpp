#include "app/version_check.h"

#include "app/login/markers.h"
#include "app/program_state.h"
#include "app/settings.h"
#include "platform/gbk.h"
#include "platform/https_fetch.h"
#include "platform/messages.h"
#include "platform/windows.h"

namespace desk {

std::string version_page_address()
{
    return service_address("/forum.php?mod=viewthread&tid=4&page=1&extra=#pid5");
}

std::string page_version(const std::string& utf8_page)
{
    return extract_between_markers(utf8_to_gbk(utf8_page), gbk("【版本号"), gbk("】"), 0, false);
}

bool check_version()
{
    const FetchResult page = https_get(version_page_address());
    // An error page is no version page: it counts as not fetched.
    const std::string version = page.ok() ? page_version(page.body) : std::string();
    if (!version.empty() && version == program_state().program_version)
        return true;

    show_message(gbk("版本有更新，请下载最新版本，如未自动打开网页，请到") + utf8_to_gbk(settings().home_page) +
                 gbk("下载"));
    open_in_browser(version_page_address());
    destroy_window("LoginWindow");
    return false;
}

}  // namespace desk
