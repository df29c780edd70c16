#pragma once
#include <optional>
#include <string>

namespace desk::service {

struct Account;

// The plain GBK text of a grant, before scrambling: "服务器" host "数据库名" name "45689324"
// "密码" password "5236".
std::string grant_text(const Account& account);

// The first of the reply's markers (GBK) that the text holds; none when it holds none.
std::optional<std::string> marker_inside(const std::string& gbk_text);

// Why the account's database fields cannot be handed out in a grant, in English for the
// service's user; none when every field reads back exactly. A field must hold no zero byte
// (the reply's decoding drops it) and no marker, and
// its end marker must be found first where it follows the field: a name ending in "4568932"
// would otherwise be cut at the "4" it ends with.
std::optional<std::string> unsendable_field(const Account& account);

}  // namespace desk::service
