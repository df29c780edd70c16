#pragma once
#include "service/accounts.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace desk::service {

// The body that answers a sign-in: "0" for an unknown account, a wrong or missing password;
// otherwise the database credentials between the reply's markers, scrambled with the build's
// factor as factor and offset.
std::string sign_in_reply(const std::vector<Account>& accounts, const std::optional<std::string>& name,
                          const std::optional<std::string>& password, std::int32_t scramble_factor);

// The plain GBK text of a grant, before scrambling.
std::string grant_text(const Account& account);

// The first of the reply's markers (GBK) that the text holds; none when it holds none. A
// database field that holds a marker would be cut short when the program reads the reply.
std::optional<std::string> marker_inside(const std::string& gbk_text);

}  // namespace desk::service
