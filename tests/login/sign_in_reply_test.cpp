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
        // Not the refusal "0", but no reply either: their decoded text holds no field.
        {"0 0 becomes 00", answer("0 0"), false},
        {"0 and a line break", answer("0\n"), false},
        {"a tab is no space", answer("\t0"), false},
        {"an HTML page", answer("<html><body><h1>维护中</h1>Maintenance 0-1 45689324 5236</body></html>"), false},
        {"a scrambled text without markers", answer(scrambled("hello 45689324 5236")), false},
        {"a start marker without its end marker", answer(scrambled("服务器h密码p")), false},
        {"an end marker before its start marker", answer(scrambled("5236密码p")), false},
        // One field is enough; the others are empty.
        {"only the password field", answer(scrambled("密码p5236")), true},
        {"only an empty host field", answer(scrambled("服务器数据库名")), true},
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
        // A name ending in "4568932" is cut where its end marker seems to begin: why the
        // service refuses to hand out such a name.
        {"服务器h数据库名n456893245689324密码p5236", "h", "n", "p"},
        {"服务器h4568932数据库名4568932x45689324密码523p5236", "h4568932", "4568932x", "523p"},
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
