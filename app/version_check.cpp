#include "app/version_check.h"

#include "app/login/markers.h"
#include "app/program_state.h"
#include "app/settings.h"
#include "platform/busy_sign.h"
#include "platform/gbk.h"
#include "platform/https_fetch.h"
#include "platform/messages.h"
#include "platform/windows.h"

#include <future>
#include <system_error>

namespace desk {

namespace {

// The version page's fetch started ahead of check_version. Only the UI thread starts and
// takes it; the answer crosses from the fetch thread through the future.
struct EarlyFetch {
    std::string address;
    std::future<FetchResult> answer;
};

EarlyFetch& early_fetch()
{
    static EarlyFetch fetch;
    return fetch;
}

// The page's answer: the one fetched ahead when it was for this address, else fetched now.
FetchResult fetch_version_page()
{
    const std::string address = version_page_address();
    EarlyFetch& early = early_fetch();
    const BusySign busy;
    if (early.answer.valid()) {
        std::future<FetchResult> answer = std::move(early.answer);
        if (early.address == address)
            return answer.get();
    }
    return https_get(address);
}

}  // namespace

std::string version_page_address()
{
    return service_address("/forum.php?mod=viewthread&tid=4&page=1&extra=#pid5");
}

std::string page_version(const std::string& utf8_page)
{
    return extract_between_markers(utf8_to_gbk(utf8_page), gbk("【版本号"), gbk("】"), 0, false);
}

void start_version_page_fetch()
{
    // The address first: the settings it reads then outlive the fetch's holder at exit.
    std::string address = version_page_address();
    EarlyFetch& early = early_fetch();
    try {
        early.answer = std::async(std::launch::async, [address] { return https_get(address); });
        early.address = std::move(address);
    } catch (const std::system_error&) {
        // No thread to be had: check_version fetches the page itself.
    }
}

bool check_version()
{
    const FetchResult page = fetch_version_page();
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
