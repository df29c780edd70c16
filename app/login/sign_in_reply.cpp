#include "app/login/sign_in_reply.h"

#include "app/login/markers.h"
#include "app/login/scrambler.h"
#include "platform/gbk.h"

#include <algorithm>

namespace desk {

SignInReply decode_sign_in_reply(const FetchResult& answer, int scramble_factor)
{
    SignInReply reply;
    if (!answer.ok())
        return reply;
    // Spaces are dropped wherever they stand; line breaks and tabs stay.
    std::string cleaned = answer.body;
    cleaned.erase(std::remove(cleaned.begin(), cleaned.end(), ' '), cleaned.end());
    if (cleaned.empty() || cleaned == "0")
        return reply;

    const std::string decoded = unscramble_text(cleaned, scramble_factor, scramble_factor);
    reply.granted = true;
    reply.server_host = extract_between_markers(decoded, gbk("服务器"), gbk("数据库名"), 0, false);
    reply.database_name = extract_between_markers(decoded, gbk("数据库名"), "45689324", 0, false);
    reply.database_password = extract_between_markers(decoded, gbk("密码"), "5236", 0, false);
    return reply;
}

}  // namespace desk
