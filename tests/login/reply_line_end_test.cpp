// A sign-in reply whose body ends in a line break, as many web servers write it: the fields
// come out exactly, with nothing of the line break in them.
#include "app/login/scrambler.h"
#include "app/login/sign_in_reply.h"
#include "app/settings.h"
#include "platform/gbk.h"

#include <gtest/gtest.h>

namespace desk {
namespace {

TEST(SignInReplyLineEnd, FieldsComeOutExactlyWhateverLineBreakEndsTheReply)
{
    const int f = settings().scramble_factor;
    // The password field stands last, right before the end of the reply.
    const std::string body = scramble_text(gbk("服务器db.example数据库名shop_w45689324密码pw 15236"), f, f);
    for (const char* line_end : {"", "\r\n", "\n", " \r\n"}) {
        FetchResult answer;
        answer.reached = true;
        answer.status = 200;
        answer.body = body + line_end;
        const SignInReply reply = decode_sign_in_reply(answer, f);
        EXPECT_TRUE(reply.granted) << "line end " << testing::PrintToString(line_end);
        EXPECT_EQ(reply.server_host, "db.example");
        EXPECT_EQ(reply.database_name, "shop_w");
        EXPECT_EQ(reply.database_password, "pw 1") << testing::PrintToString(line_end);
    }
}

}  // namespace
}  // namespace desk
