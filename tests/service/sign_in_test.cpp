// The sign-in of the local service, through the program's HTTPS client.
#include "app/login/markers.h"
#include "app/login/scrambler.h"
#include "app/login/sign_in_reply.h"
#include "platform/gbk.h"
#include "service_fetch.h"
#include "tests/support/test_service.h"

#include <gtest/gtest.h>

namespace desk::test {
namespace {

// The three database fields of a grant, as the raw bytes found between the markers.
struct Fields {
    std::string host, name, password;
};

// Decodes a grant without the program's reply decoder: it drops any spaces, unscrambles with the
// factor passed as both arguments, then takes the host between "服务器" and "数据库名", the name between
// "数据库名" and "45689324", and the password between "密码" and "5236".
Fields decode_grant(const std::string& body, int factor)
{
    std::string cleaned = body;
    std::erase(cleaned, ' ');
    const std::string text = unscramble_text(cleaned, factor, factor);
    return {extract_between_markers(text, gbk("服务器"), gbk("数据库名"), 0, false),
            extract_between_markers(text, gbk("数据库名"), "45689324", 0, false),
            extract_between_markers(text, gbk("密码"), "5236", 0, false)};
}

class SignInTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        service.use_for_program();
        service.add_account("zhang", "right pass", "127.0.0.1", "zhang_db", "DbSecret");
    }
    TestService service;
};

TEST_F(SignInTest, GrantCarriesTheDatabaseCredentialsScrambledWithTheBuildsFactor)
{
    const FetchResult reply = fetch(sign_in_path("zhang", "right pass"));
    ASSERT_TRUE(reply.ok());
    // A grant's body holds only digits, '-' and 'O'.
    EXPECT_EQ(reply.body.find_first_not_of("0123456789-O"), std::string::npos) << reply.body;
    const Fields fields = decode_grant(reply.body, settings().scramble_factor);
    EXPECT_EQ(fields.host, "127.0.0.1");
    EXPECT_EQ(fields.name, "zhang_db");
    EXPECT_EQ(fields.password, "DbSecret");
}

TEST_F(SignInTest, RefusesWithZero)
{
    // The account and password must match exactly: a change of case, a trailing space or a missing
    // parameter is refused like an unknown account.
    const struct {
        const char* what;
        std::string path;
    } cases[] = {
        {"unknown account", sign_in_path("li", "right pass")},
        {"wrong password", sign_in_path("zhang", "wrong pass")},
        {"password differing in case", sign_in_path("zhang", "Right pass")},
        {"password with a trailing space", sign_in_path("zhang", "right pass ")},
        {"account with a trailing space", sign_in_path("zhang ", "right pass")},
        {"empty password", sign_in_path("zhang", "")},
        {"no password", "/demo/dayin.php?name=zhang"},
        {"no account", "/demo/dayin.php?pass=right%20pass"},
        {"no query", "/demo/dayin.php"},
    };
    for (const auto& c : cases) {
        const FetchResult reply = fetch(c.path);
        // A refusal still arrives as a successful reply whose body is "0".
        EXPECT_TRUE(reply.ok()) << c.what;
        EXPECT_EQ(reply.body, "0") << c.what;
    }
}

TEST_F(SignInTest, AccountsAndPasswordsArriveByteForByte)
{
    // UTF-8 here; the tool stores them as GBK and the program sends GBK.
    const struct {
        const char* name;
        const char* password;
    } cases[] = {
        {"a&b=c", "p#1+2%3"},
        {"张三", "密 码 "},
        {" x+y ", "100%25&pass=evil"},
        {"王五#frag", "=&#+% 中文"},
    };
    for (const auto& c : cases) {
        // Each case adds a new account whose grant names db_x, so finding db_x shows that this
        // case's account signed in.
        service.add_account(c.name, c.password, "127.0.0.1", "db_x", "pw");
        const FetchResult reply = fetch(sign_in_path(gbk(c.name), gbk(c.password)));
        ASSERT_TRUE(reply.ok()) << c.name;
        EXPECT_EQ(decode_grant(reply.body, settings().scramble_factor).name, "db_x") << c.name;
        // The last request received is this case's, and its name and password must equal the GBK
        // bytes exactly.
        const auto received = service.received();
        ASSERT_FALSE(received.empty());
        EXPECT_EQ(received.back().name, gbk(c.name));
        EXPECT_EQ(received.back().password, gbk(c.password));
    }
}

TEST_F(SignInTest, ChineseDatabaseFieldsComeBackAsGbk)
{
    // The Chinese host, database name and password come back as GBK bytes, compared here with
    // their gbk() forms.
    service.add_account("chen", "pw", "数据主机.local", "客户库", "口令");
    const Fields fields = decode_grant(fetch(sign_in_path("chen", "pw")).body, settings().scramble_factor);
    EXPECT_EQ(fields.host, gbk("数据主机.local"));
    EXPECT_EQ(fields.name, gbk("客户库"));
    EXPECT_EQ(fields.password, gbk("口令"));
}

// The field round trip: what the service hands out, the program's decoder reads back whole,
// also for values that stand close to the markers.
TEST_F(SignInTest, FieldsNearTheMarkersReadBackWhole)
{
    const struct {
        const char* host;
        const char* name;
        const char* password;
    } cases[] = {
        {"数据库", "4568932x", "523"},  // the start of an end marker, not before that end marker
        {"主机服务", "x45689323", "523 6"},
        {"h", "4568932_", "密"},
        {"数据库数据", "n_45689", "码"},
        {"h4568932", "n523", "p4568932"},    // the name's end marker does not end the others
        {"h", "n", ""},                     // an empty password still carries its markers
    };
    for (const auto& c : cases) {
        service.add_account("near", "pw", c.host, c.name, c.password);
        // This test reads the reply with the program's own decoder rather than decode_grant, so it
        // checks what the program would really read.
        const SignInReply reply = decode_sign_in_reply(fetch(sign_in_path("near", "pw")), settings().scramble_factor);
        ASSERT_TRUE(reply.granted) << c.name;
        EXPECT_EQ(reply.server_host, gbk(c.host)) << c.name;
        EXPECT_EQ(reply.database_name, gbk(c.name)) << c.name;
        EXPECT_EQ(reply.database_password, gbk(c.password)) << c.name;
    }
}

TEST_F(SignInTest, ReplacingAnAccountRetiresItsOldPassword)
{
    // Adding the same account name again replaces the entry: the old password is refused, and the
    // new one gets the new database password.
    service.add_account("zhang", "new pass", "127.0.0.1", "zhang_db", "DbSecret2");
    EXPECT_EQ(fetch(sign_in_path("zhang", "right pass")).body, "0");
    EXPECT_EQ(decode_grant(fetch(sign_in_path("zhang", "new pass")).body, settings().scramble_factor).password,
              "DbSecret2");
}

TEST(SignInOptions, ScrambleFactorOptionChangesTheReply)
{
    // With the factor given as an option, only that factor decodes the grant; the build's factor
    // reads back something other than "n".
    TestService service({.scramble_factor = 123457});
    service.use_for_program();
    service.add_account("a", "b", "h", "n", "p");
    const std::string body = fetch(sign_in_path("a", "b")).body;
    EXPECT_EQ(decode_grant(body, 123457).name, "n");
    EXPECT_NE(decode_grant(body, settings().scramble_factor).name, "n");
}

TEST(SignInOptions, ErrorStatusAnswersEverySignIn)
{
    // The 503 status applies to sign-ins only; the forum page still answers normally.
    TestService service({.sign_in_status = 503});
    service.use_for_program();
    service.add_account("a", "b", "h", "n", "p");
    const FetchResult reply = fetch(sign_in_path("a", "b"));
    EXPECT_TRUE(reply.reached);
    EXPECT_EQ(reply.status, 503);
    EXPECT_FALSE(reply.ok());
    EXPECT_TRUE(fetch("/forum.php").ok()) << "only the sign-in fails";
    // The service records the sign-in request even though it answers it with an error status.
    ASSERT_EQ(service.received().size(), 1u) << "the sign-in still arrived";
}

}  // namespace
}  // namespace desk::test
