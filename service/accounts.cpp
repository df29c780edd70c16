/*
 * Reads and writes the accounts file described with load_accounts. Loading parses line by line and
 * throws with the path and line number at the first malformed account. Saving writes the whole
 * file to a temporary, syncs it and renames it over the old one. store_account wraps a load,
 * replace and save in an exclusive lock on a separate ".lock" file, so that concurrent adds do not
 * lose each other's accounts.
 */
#include "service/accounts.h"

#include "platform/https_fetch.h"
#include "service/query_text.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/file.h>
#include <unistd.h>

namespace desk::service {

namespace {

constexpr const char* header = "desk-accounts 1";
constexpr const char* hash_scheme = "pbkdf2-sha256";

// Every separator splits, so empty fields are kept: "a::b" gives "a", "", "b", and an empty line
// gives one empty field.
std::vector<std::string> split(const std::string& line, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = line.find(separator, start);
        parts.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

std::string format_hash(const PasswordHash& hash)
{
    return std::string(hash_scheme) + ":" + std::to_string(hash.iterations) + ":" + hex_encode(hash.salt) + ":" +
           hex_encode(hash.digest);
}

// The text must have exactly four colon-separated parts, in the form format_hash writes, with a
// positive iteration count and a salt and digest that decode as hex.
std::optional<PasswordHash> parse_hash(const std::string& text)
{
    const auto parts = split(text, ':');
    if (parts.size() != 4 || parts[0] != hash_scheme)
        return std::nullopt;
    PasswordHash hash;
    try {
        hash.iterations = std::stoi(parts[1]);
    } catch (...) {
        return std::nullopt;
    }
    const auto salt = hex_decode(parts[2]);
    const auto digest = hex_decode(parts[3]);
    if (!salt || !digest || hash.iterations <= 0)
        return std::nullopt;
    hash.salt = *salt;
    hash.digest = *digest;
    return hash;
}

std::runtime_error file_error(const std::string& what, const std::string& path)
{
    // errno is read here, so a caller must build the error before any other system call can change
    // it.
    return std::runtime_error(what + " " + path + ": " + std::strerror(errno));
}

}  // namespace

std::vector<Account> load_accounts(const std::string& path)
{
    // Only a file that does not exist counts as empty. Any other failure goes on to the open and
    // throws.
    if (::access(path.c_str(), F_OK) != 0 && errno == ENOENT)
        return {};
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw file_error("cannot read", path);
    std::vector<Account> accounts;
    bool header_seen = false;
    std::string line;
    // number counts every line, comments included, so a message points at the line as it stands in
    // the file.
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#')
            continue;
        if (!header_seen) {
            if (line != header)
                throw std::runtime_error(path + ": not an accounts file (no \"" + header + "\" line)");
            header_seen = true;
            continue;
        }
        const auto fields = split(line, '\t');
        // A line with other than five fields, or with an unreadable hash, throws rather than being
        // skipped.
        const auto hash = fields.size() == 5 ? parse_hash(fields[1]) : std::nullopt;
        if (!hash)
            throw std::runtime_error(path + ":" + std::to_string(number) + ": malformed account line");
        accounts.push_back({percent_decode(fields[0]), *hash, percent_decode(fields[2]), percent_decode(fields[3]),
                            percent_decode(fields[4])});
    }
    return accounts;
}

void save_accounts(const std::string& path, const std::vector<Account>& accounts)
{
    std::ostringstream text;
    text << "# Accounts of desk_service. Text fields are percent-encoded GBK; login passwords are\n"
            "# salted hashes; database passwords stand as they are, so keep this file owner-only.\n"
         << header << '\n';
    for (const Account& a : accounts)
        text << percent_encode(a.name) << '\t' << format_hash(a.password) << '\t' << percent_encode(a.database_host)
             << '\t' << percent_encode(a.database_name) << '\t' << percent_encode(a.database_password) << '\n';
    const std::string bytes = text.str();

    const std::string temporary = path + ".new";
    ::unlink(temporary.c_str());
    // The unlink clears a leftover temporary from an earlier failed save. That lets O_EXCL create
    // a fresh file, so mode 0600 applies rather than an existing file's permissions.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        throw file_error("cannot create", temporary);
    // A short write counts as failure. fsync makes the data reach the disk before the rename turns
    // it into the accounts file.
    const bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                         ::fsync(fd) == 0;
    ::close(fd);
    // rename replaces the file in one step, so a reader sees either the old accounts or the new
    // ones, never a partial file.
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        // The error is built before the unlink, so its message carries the errno of the step that
        // failed.
        const auto error = file_error("cannot write", path);
        ::unlink(temporary.c_str());
        throw error;
    }
}

void store_account(const std::string& path, const Account& account)
{
    const std::string lock_path = path + ".lock";
    // The lock is taken on a separate file because rename puts a new file in place. A lock on the
    // accounts file itself would stay on the replaced one while the next writer locks the new one.
    const int lock = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0)
        throw file_error("cannot lock", path);
    ::flock(lock, LOCK_EX);
    // On both the success and the failure path the lock file is closed, which releases the lock;
    // on failure the exception is then rethrown.
    try {
        std::vector<Account> accounts = load_accounts(path);
        // Removing the same name first makes a second add replace the account. The replaced
        // account moves to the end of the file.
        std::erase_if(accounts, [&](const Account& a) { return a.name == account.name; });
        accounts.push_back(account);
        save_accounts(path, accounts);
    } catch (...) {
        ::close(lock);
        throw;
    }
    ::close(lock);
}

std::optional<Account> find_account(const std::vector<Account>& accounts, const std::string& name)
{
    // Returns the first account of that name; store_account keeps names unique.
    for (const Account& a : accounts)
        if (a.name == name)
            return a;
    return std::nullopt;
}

}  // namespace desk::service
