#pragma once
#include <string>

namespace desk::test {

// The bytes as upper-case hex digits, as SQL's HEX() gives them: compares stored text byte
// for byte whatever its encoding.
inline std::string hex(const std::string& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

}  // namespace desk::test
