#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace desk {

// A ScrambledText: one signed decimal number per byte of the plain text, each followed by
// the letter "O". It hides the remembered password and the sign-in reply from a casual look.
using ScrambledText = std::string;

ScrambledText scramble_text(std::string_view text, std::int32_t factor, std::int32_t offset);

// Never fails: a piece that is no decimal number reads as the number its leading digits
// give (none: 0), a number beyond 64 bits saturates, and a zero byte is never appended.
std::string unscramble_text(std::string_view scrambled, std::int32_t factor, std::int32_t offset);

}  // namespace desk
