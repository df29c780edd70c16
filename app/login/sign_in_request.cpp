/*
 * Builds the sign-in address from the service setting and the two percent-encoded values.
 */
#include "app/login/sign_in_request.h"

#include "app/settings.h"
#include "platform/https_fetch.h"

namespace desk {

std::string sign_in_address(const std::string& account, const std::string& password)
{
    return service_address("/demo/dayin.php?name=" + percent_encode(account) + "&pass=" + percent_encode(password));
}

}  // namespace desk
