#pragma once
#include <string>

namespace desk {

struct FetchResult {
    bool reached = false;   // a complete HTTP answer arrived
    long status = 0;        // its HTTP status
    std::string body;       // its bytes as sent; empty when not reached
    bool ok() const { return reached && status >= 200 && status < 300; }
};

// HTTPS GET of a whole page: certificate verification always on (the system's CAs plus the
// build's extra CA), a bounded time-out, no redirects followed.
FetchResult https_get(const std::string& url);

// Percent-encodes every byte but A-Z a-z 0-9 - . _ ~ (the bytes as they are, GBK included).
std::string percent_encode(const std::string& bytes);

}  // namespace desk
