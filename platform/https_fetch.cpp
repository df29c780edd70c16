/*
 * Fetches one whole page over HTTPS with libcurl into a string no larger than
 * max_fetched_body_bytes, and percent-encodes bytes for use in a URL. Each https_get call sets up
 * libcurl's global state once, configures its own easy handle and sends body bytes through
 * append_body into a local string. When a cancel flag is given, abort_when_cancelled polls it from
 * libcurl's progress callback. Only a transfer that libcurl reports as complete fills in reached,
 * the status and the body, and the handle is cleaned up on both outcomes.
 */
#include "platform/https_fetch.h"

#include "app/settings.h"
#include "platform/busy_sign.h"

#include <curl/curl.h>
#include <mutex>
#include <unistd.h>

namespace desk {

namespace {

// Returning less than was handed over makes libcurl end the transfer with a write error.
std::size_t append_body(char* data, std::size_t size, std::size_t count, void* target)
{
    auto* body = static_cast<std::string*>(target);
    const std::size_t n = size * count;
    // Written as a subtraction so the test cannot wrap, since the body never exceeds the bound;
    // for example, with 10 bytes of room left, a 16-byte chunk returns 0 and fails the whole
    // fetch.
    if (n > max_fetched_body_bytes - body->size())
        return 0;
    body->append(data, n);
    return n;
}

// libcurl asks at least about once a second, and often while bytes flow.
int abort_when_cancelled(void* cancelled, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // A nonzero return makes libcurl abort the transfer, so curl_easy_perform does not return
    // CURLE_OK and the result stays not reached.
    return static_cast<const std::atomic<bool>*>(cancelled)->load() ? 1 : 0;
}

void global_init_once()
{
    static std::once_flag once;
    // call_once keeps curl_global_init to a single call even when fetches start on several threads
    // at once.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

FetchResult https_get(const std::string& url, const std::atomic<bool>* cancelled)
{
    const BusySign busy;
    global_init_once();
    FetchResult result;
    CURL* curl = curl_easy_init();
    // Without a handle, the result stays not reached.
    if (!curl)
        return result;
    std::string body;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // A URL of any other scheme, such as http or file, fails instead of being fetched.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    const std::string& ca = settings().extra_ca_file;
    // The extra CA file is set only when it is named and readable.
    if (!ca.empty() && ::access(ca.c_str(), R_OK) == 0)
        curl_easy_setopt(curl, CURLOPT_CAINFO, ca.c_str());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, settings().fetch_timeout_ms);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, settings().fetch_timeout_ms);
    // Keeps libcurl from using signals for its time-outs, which matters when a fetch runs on a
    // thread other than the main one.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Refused before the first byte when the announced length is already too large; a body
    // without a length is cut off by append_body.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(max_fetched_body_bytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, append_body);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    if (cancelled) {
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abort_when_cancelled);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, cancelled);
        // libcurl calls the progress callback only while NOPROGRESS is off.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    }
    // A time-out, the size bound, a cancel or a certificate failure all leave reached false and
    // the body empty.
    if (curl_easy_perform(curl) == CURLE_OK) {
        result.reached = true;
        // A complete answer such as a 404 still counts as reached; ok() decides on the status.
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
        result.body = std::move(body);
    }
    curl_easy_cleanup(curl);
    return result;
}

std::string percent_encode(const std::string& bytes)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    // Reserves for the worst case of three output bytes per input byte.
    out.reserve(bytes.size() * 3);
    for (unsigned char c : bytes) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            // For example, a space (0x20) becomes "%20" and a GBK byte 0xC4 becomes "%C4".
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

}  // namespace desk
