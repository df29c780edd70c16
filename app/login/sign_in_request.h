#pragma once
#include <string>

namespace desk {

// The sign-in service's address for an account and password as typed (GBK, untrimmed):
// path "/demo/dayin.php", query "name=" account "&pass=" password, each value
// percent-encoded from its bytes so the service receives them unchanged.
std::string sign_in_address(const std::string& account, const std::string& password);

}  // namespace desk
