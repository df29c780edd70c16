#include "service/sign_in_reply.h"

#include "app/login/scrambler.h"
#include "platform/gbk.h"

namespace desk::service {

std::string grant_text(const Account& account)
{
    return gbk("服务器") + account.database_host + gbk("数据库名") + account.database_name + "45689324" + gbk("密码") +
           account.database_password + "5236";
}

std::string sign_in_reply(const std::vector<Account>& accounts, const std::optional<std::string>& name,
                          const std::optional<std::string>& password, std::int32_t scramble_factor)
{
    if (!name || !password)
        return "0";
    const auto account = find_account(accounts, *name);
    if (!account || !password_matches(*password, account->password))
        return "0";
    return scramble_text(grant_text(*account), scramble_factor, scramble_factor);
}

std::optional<std::string> marker_inside(const std::string& gbk_text)
{
    for (const std::string& marker : {gbk("服务器"), gbk("数据库名"), std::string("45689324"), gbk("密码"),
                                      std::string("5236")})
        if (gbk_text.find(marker) != std::string::npos)
            return marker;
    return std::nullopt;
}

}  // namespace desk::service
