#pragma once
#include "platform/https_fetch.h"

#include <string>

namespace desk {

// What the sign-in service's answer means. Only a real answer can grant: a service that
// cannot be reached, an HTTP error status, a reply with nothing in it or one whose decoded
// text holds no field (no start marker followed by its end marker) is a failure, like the
// service's own refusal "0".
struct SignInReply {
    bool granted = false;
    std::string server_host;        // GBK, between "服务器" and "数据库名"
    std::string database_name;      // between "数据库名" and "45689324"
    std::string database_password;  // between "密码" and "5236"
};

SignInReply decode_sign_in_reply(const FetchResult& answer, int scramble_factor);

}  // namespace desk
