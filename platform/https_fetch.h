#pragma once
#include <atomic>
#include <cstddef>
#include <string>

namespace desk {

struct FetchResult {
    bool reached = false;   // a complete HTTP answer arrived
    long status = 0;        // its HTTP status
    std::string body;       // its bytes as sent; empty when not reached
    bool ok() const { return reached && status >= 200 && status < 300; }
};

// The largest body a fetch accepts: the service's pages and the sign-in reply are a few
// kilobytes; a larger (or endless) answer is a failed fetch, never a growing buffer.
inline constexpr std::size_t max_fetched_body_bytes = std::size_t{4} << 20;  // 4 MiB

// HTTPS GET of a whole page: certificate verification always on (the system's CAs plus the
// build's extra CA), a bounded time-out, no redirects followed, at most max_fetched_body_bytes.
// Setting *cancelled (from any thread) ends the fetch within about a second as not fetched.
FetchResult https_get(const std::string& url, const std::atomic<bool>* cancelled = nullptr);

// Percent-encodes every byte but A-Z a-z 0-9 - . _ ~ (the bytes as they are, GBK included).
std::string percent_encode(const std::string& bytes);

}  // namespace desk
