#pragma once
#include <string>
#include <vector>

namespace desk::service {

// "desk_service add-account": adds an account, or replaces the one of the same name.
// The names and the database fields come from the command line as UTF-8 (stored as GBK, the
// bytes the program sends); the login password and then the database password are read from
// standard input, one line each, so that neither shows in a process listing.
int add_account_command(const std::vector<std::string>& args);

// "desk_service list-accounts": account name, database host and database name, one account a
// line (UTF-8, tab-separated); no password.
int list_accounts_command(const std::vector<std::string>& args);

extern const char* const account_usage;

}  // namespace desk::service
