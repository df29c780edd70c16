// The HTTPS fetch takes a body up to its bound and no further, against a service that
// streams its answer without announcing a length.
#include "service_fetch.h"
#include "tests/support/test_service.h"

#include <chrono>
#include <gtest/gtest.h>

namespace desk::test {
namespace {

TEST(FetchLimit, ABodyBeyondTheBoundIsAFailedFetch)
{
    const long long bound = static_cast<long long>(max_fetched_body_bytes);
    const struct {
        const char* what;
        long long bytes;
        bool fetched;
    } cases[] = {
        {"empty", 0, true},
        {"exactly the bound", bound, true},
        {"one byte more", bound + 1, false},
        {"endless in effect", 1LL << 50, false},
    };
    for (const auto& c : cases) {
        TestService service({.sign_in_bytes = c.bytes});
        service.use_for_program();
        const auto started = std::chrono::steady_clock::now();
        const FetchResult reply = fetch(sign_in_path("a", "b"));
        EXPECT_EQ(reply.ok(), c.fetched) << c.what;
        EXPECT_EQ(reply.body.size(), c.fetched ? static_cast<std::size_t>(c.bytes) : 0u) << c.what;
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10))
            << c.what << ": the fetch must end at the bound, not at the time-out";
    }
}

}  // namespace
}  // namespace desk::test
