/*
 * Hashes and checks login passwords with OpenSSL's PBKDF2-HMAC-SHA256. hash_password draws a fresh
 * 16-byte salt and stores the iteration count beside the digest. password_matches reruns the
 * derivation with the stored salt and count, so a record made with a different count still checks.
 */
#include "service/password_hash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <stdexcept>

namespace desk::service {

namespace {

constexpr int default_iterations = 200000;
constexpr std::size_t salt_size = 16;
constexpr std::size_t digest_size = 32;

// Returns exactly 32 raw bytes; a failure reported by OpenSSL becomes an exception rather than a
// zero digest.
std::string derive(const std::string& password, const std::string& salt, int iterations)
{
    std::string out(digest_size, '\0');
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          iterations, EVP_sha256(), static_cast<int>(out.size()),
                          reinterpret_cast<unsigned char*>(out.data())) != 1)
        throw std::runtime_error("password hashing failed");
    return out;
}

}  // namespace

std::string random_bytes(std::size_t count)
{
    std::string out(count, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(count)) != 1)
        throw std::runtime_error("no random bytes available");
    return out;
}

PasswordHash hash_password(const std::string& password)
{
    PasswordHash hash;
    hash.iterations = default_iterations;
    hash.salt = random_bytes(salt_size);
    hash.digest = derive(password, hash.salt, hash.iterations);
    return hash;
}

bool password_matches(const std::string& password, const PasswordHash& hash)
{
    // A malformed record (a non-positive count, an empty salt, or a digest that is not 32 bytes)
    // is rejected before any derivation and before the fixed-length comparison below reads the
    // digest.
    if (hash.iterations <= 0 || hash.salt.empty() || hash.digest.size() != digest_size)
        return false;
    const std::string candidate = derive(password, hash.salt, hash.iterations);
    return CRYPTO_memcmp(candidate.data(), hash.digest.data(), digest_size) == 0;
}

}  // namespace desk::service
