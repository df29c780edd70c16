/*
 * Implements the account sub-commands on top of read_arguments, the accounts file and the grant
 * checks. add-account checks its options, converts every text to GBK and refuses any that does not
 * read back, and reads the two passwords from standard input. It then refuses fields a grant could
 * not carry, hashes the login password and stores the account under the file lock. Every refusal
 * prints one line to standard error and gives exit status 2; success gives 0.
 */
#include "service/account_commands.h"

#include "platform/gbk.h"
#include "service/accounts.h"
#include "service/command_line.h"
#include "service/grant_text.h"

#include <iostream>
#include <map>

namespace desk::service {

const char* const account_usage =
    "desk_service add-account --accounts FILE --name NAME --db-host HOST --db-name DATABASE\n"
    "  adds (or replaces) an account; reads the login password, then the database password,\n"
    "  from standard input, one line each. NAME and the database fields are UTF-8 and are\n"
    "  stored as GBK, the bytes the program sends. The file is kept owner-only.\n"
    "desk_service list-accounts --accounts FILE\n"
    "  prints each account's name, database host and database name.\n";

namespace {

// Command-line text as GBK; false when a character has no GBK form.
bool to_gbk_exactly(const std::string& utf8, std::string& out)
{
    // The round trip catches an unsupported character: text that comes back changed after GBK and
    // back to UTF-8 held one the conversion could not keep.
    out = utf8_to_gbk(utf8);
    return gbk_to_utf8(out) == utf8;
}

bool read_line(std::string& line)
{
    if (!std::getline(std::cin, line))
        return false;
    // Dropping a carriage return makes input with CR LF line endings give the same password as LF
    // input.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

int fail(const std::string& message)
{
    std::cerr << "desk_service: " << message << '\n';
    return 2;
}

}  // namespace

int add_account_command(const std::vector<std::string>& args)
{
    const Arguments parsed = read_arguments(args, {"--accounts", "--name", "--db-host", "--db-name"}, {});
    if (!parsed.error.empty())
        return fail(parsed.error + "\n" + account_usage);
    // The map is built from the options in order, so it keeps the first value of a repeated
    // option.
    std::map<std::string, std::string> given(parsed.options.begin(), parsed.options.end());
    // operator[] gives an empty string for an option never given, so a missing option and an empty
    // one are refused alike.
    for (const char* required : {"--accounts", "--name", "--db-host", "--db-name"})
        if (given[required].empty())
            return fail(std::string(required) + " is required and must not be empty");

    Account account;
    if (!to_gbk_exactly(given["--name"], account.name) || !to_gbk_exactly(given["--db-host"], account.database_host) ||
        !to_gbk_exactly(given["--db-name"], account.database_name))
        return fail("the name and the database fields must be UTF-8 text that GBK can hold");
    std::string typed_password;
    std::string typed_database_password;
    // Both lines must be present even when the database password is empty; only the login password
    // must be non-empty.
    if (!read_line(typed_password) || !read_line(typed_database_password))
        return fail("expected the login password and the database password on standard input, one line each");
    if (typed_password.empty())
        return fail("the login password must not be empty");
    std::string password;
    if (!to_gbk_exactly(typed_password, password) ||
        !to_gbk_exactly(typed_database_password, account.database_password))
        return fail("the passwords must be UTF-8 text that GBK can hold");
    // This check runs before hashing, so a refused account costs neither the hash nor the lock.
    if (const auto problem = unsendable_field(account))
        return fail(*problem + "; choose another value");

    try {
        account.password = hash_password(password);
        store_account(given["--accounts"], account);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    return 0;
}

int list_accounts_command(const std::vector<std::string>& args)
{
    const Arguments parsed = read_arguments(args, {"--accounts"}, {});
    // Only --accounts is accepted, so any option present is that one; back() takes the last one
    // when it is repeated.
    if (!parsed.error.empty() || parsed.options.empty())
        return fail((parsed.error.empty() ? std::string("--accounts is required") : parsed.error) + "\n" +
                    account_usage);
    try {
        for (const Account& a : load_accounts(parsed.options.back().second))
            std::cout << gbk_to_utf8(a.name) << '\t' << gbk_to_utf8(a.database_host) << '\t'
                      << gbk_to_utf8(a.database_name) << '\n';
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    return 0;
}

}  // namespace desk::service
