#pragma once
// What the service tests share: fetching from a TestService through the program's own HTTPS
// client, and the sign-in address the program builds.
#include "app/settings.h"
#include "platform/https_fetch.h"

#include <string>

namespace desk::test {

inline FetchResult fetch(const std::string& path_and_query)
{
    return https_get(service_address(path_and_query));
}

// The address of a sign-in with GBK account and password bytes.
inline std::string sign_in_path(const std::string& name, const std::string& password)
{
    return "/demo/dayin.php?name=" + percent_encode(name) + "&pass=" + percent_encode(password);
}

}  // namespace desk::test
