#pragma once
#include "service/accounts.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace desk::service {

// The body that answers a sign-in: "0" for an unknown account, a wrong or missing password,
// or an account whose database fields would not read back as they are (grant_text.h);
// otherwise the database credentials between the reply's markers, scrambled with the build's
// factor as factor and offset.
std::string sign_in_reply(const std::vector<Account>& accounts, const std::optional<std::string>& name,
                          const std::optional<std::string>& password, std::int32_t scramble_factor);

}  // namespace desk::service
