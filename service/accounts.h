#pragma once
#include "service/password_hash.h"

#include <optional>
#include <string>
#include <vector>

namespace desk::service {

// One account of the service. Every text is GBK bytes, as the program sends and reads them.
// The login password is kept only as a hash; the database credentials stand as they are,
// since the sign-in reply must carry them.
struct Account {
    std::string name;
    PasswordHash password;
    std::string database_host;
    std::string database_name;
    std::string database_password;
};

// The accounts file. Its format:
//   lines starting with "#" and empty lines are comments;
//   the first other line is "desk-accounts 1";
//   then one account per line, five fields separated by tabs:
//     name, "pbkdf2-sha256:" iterations ":" salt-hex ":" digest-hex, database host,
//     database name, database password
//   where the text fields are percent-encoded GBK bytes.
// It is written owner-only (0600) and replaced atomically.
std::vector<Account> load_accounts(const std::string& path);  // missing file: none; bad file: throws
void save_accounts(const std::string& path, const std::vector<Account>& accounts);  // throws on failure

// Adds the account, or replaces the one of the same name, under a lock on the file.
void store_account(const std::string& path, const Account& account);

std::optional<Account> find_account(const std::vector<Account>& accounts, const std::string& name);

}  // namespace desk::service
