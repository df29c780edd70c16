#include "service/sign_in_reply.h"

#include "app/login/scrambler.h"
#include "service/grant_text.h"

namespace desk::service {

std::string sign_in_reply(const std::vector<Account>& accounts, const std::optional<std::string>& name,
                          const std::optional<std::string>& password, std::int32_t scramble_factor)
{
    if (!name || !password)
        return "0";
    const auto account = find_account(accounts, *name);
    if (!account || !password_matches(*password, account->password))
        return "0";
    // add-account refuses such fields; a hand-edited accounts file must not hand out a
    // credential that the program would read back cut short.
    if (unsendable_field(*account))
        return "0";
    return scramble_text(grant_text(*account), scramble_factor, scramble_factor);
}

}  // namespace desk::service
