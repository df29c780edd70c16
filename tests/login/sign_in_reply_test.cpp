// Decoding the sign-in service's answer: refusals, failures and the three fields.
#include "app/login/scrambler.h"
#include "app/login/sign_in_reply.h"
#include "platform/gbk.h"

#include <gtest/gtest.h>

namespace desk {
namespace {

constexpr int factor = 372519;

FetchResult answer(const std::string& body, long status = 200)
{
    FetchResult r;
    r.reached = true;
    r.status = status;
    r.body = body;
    return r;
}

std::string scrambled(const std::string& utf8_plain)
{
    return scramble_text(gbk(utf8_plain), factor, factor);
}

TEST(SignInReply, OnlyARealAnswerCanGrant)
{
    struct Case {
        const char* what;
        FetchResult fetched;
        bool granted;
    };
    FetchResult unreachable;  // nothing arrived
    const Case cases[] = {
        {"refusal", answer("0"), false},
        {"refusal with spaces around", answer(" 0 "), false},
        {"unreachable service", unreachable, false},
        {"empty body", answer(""), false},
        {"only spaces", answer("   "), false},
        {"server error with a body", answer(scrambled("服务器h数据库名n45689324密码p5236"), 500), false},
        {"redirect", answer("", 302), false},
        {"not found", answer("0", 404), false},
        // Not refusals: decoded like any other reply (they give empty fields).
        {"0 0 becomes 00", answer("0 0"), true},
        {"0 and a line break", answer("0\n"), true},
        {"0 and CRLF", answer("0\r\n"), true},
        {"a tab is no space", answer("\t0"), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decode_sign_in_reply(c.fetched, factor).granted, c.granted) << c.what;
}

TEST(SignInReply, CutsTheThreeFieldsBetweenTheirMarkers)
{
    struct Case {
        const char* plain;  // UTF-8, scrambled before decoding
        const char* host;
        const char* name;
        const char* password;
    };
    const Case cases[] = {
        {"服务器db.example.com数据库名shop_145689324密码s3cr数据5236", "db.example.com", "shop_1", "s3cr数据"},
        // Any order of the fields; each start marker is searched from the beginning.
        {"密码pw5236数据库名nm45689324服务器10.0.0.5数据库名", "10.0.0.5", "nm", "pw"},
        // No password marker: the other two come through as sent.
        {"服务器h1数据库名n145689324", "h1", "n1", ""},
        // The name marker right after the host marker gives an empty host.
        {"服务器数据库名n45689324密码p5236", "", "n", "p"},
        // Nothing the decoder knows.
        {"hello", "", "", ""},
    };
    for (const Case& c : cases) {
        const SignInReply reply = decode_sign_in_reply(answer(scrambled(c.plain)), factor);
        ASSERT_TRUE(reply.granted) << c.plain;
        EXPECT_EQ(reply.server_host, gbk(c.host)) << c.plain;
        EXPECT_EQ(reply.database_name, gbk(c.name)) << c.plain;
        EXPECT_EQ(reply.database_password, gbk(c.password)) << c.plain;
    }
}

TEST(SignInReply, SpacesAnywhereInTheReplyAreDropped)
{
    std::string body = scrambled("服务器h数据库名n45689324密码p5236");
    for (std::size_t i = body.size(); i > 0; i -= 3)
        body.insert(i - 1, " ");
    const SignInReply reply = decode_sign_in_reply(answer(" " + body + "  "), factor);
    ASSERT_TRUE(reply.granted);
    EXPECT_EQ(reply.server_host, "h");
    EXPECT_EQ(reply.database_name, "n");
    EXPECT_EQ(reply.database_password, "p");
}

}  // namespace
}  // namespace desk
