#pragma once
#include <string>

namespace desk::service {

// A login password as the accounts file keeps it: PBKDF2-HMAC-SHA256 over a random salt.
struct PasswordHash {
    int iterations = 0;
    std::string salt;    // raw bytes
    std::string digest;  // raw bytes
};

PasswordHash hash_password(const std::string& password);

// Constant-time comparison of the derived digest; false for a hash that cannot be checked.
bool password_matches(const std::string& password, const PasswordHash& hash);

// Random bytes from OpenSSL's generator; throws when it cannot deliver.
std::string random_bytes(std::size_t count);

}  // namespace desk::service
