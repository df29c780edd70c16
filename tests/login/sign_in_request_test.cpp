// The sign-in address: every byte of account and password reaches the query unchanged.
#include "app/login/sign_in_request.h"
#include "app/settings.h"
#include "platform/gbk.h"

#include <gtest/gtest.h>

namespace desk {
namespace {

TEST(SignInRequest, EncodesEveryByteOfBothValues)
{
    // The configured host is replaced by a fixed one so the expected address is exact; EXPECT_EQ
    // never returns early, so the restore below always runs.
    const std::string saved = settings().service_host;
    settings().service_host = "svc.example:8443";
    struct Case {
        std::string account, password, query;
    };
    const Case cases[] = {
        {"alice", "pw", "name=alice&pass=pw"},
        {"a&pass=x", "1#2", "name=a%26pass%3Dx&pass=1%232"},
        {"a+b c", "100%", "name=a%2Bb%20c&pass=100%25"},
        {" lead", "trail ", "name=%20lead&pass=trail%20"},
        {gbk("张三"), gbk("密码"), "name=%D5%C5%C8%FD&pass=%C3%DC%C2%EB"},
        {"~-._", "/?\\", "name=~-._&pass=%2F%3F%5C"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sign_in_address(c.account, c.password), "https://svc.example:8443/demo/dayin.php?" + c.query);
    settings().service_host = saved;
}

}  // namespace
}  // namespace desk
