/*
 * Turns text into a run of decimal numbers and back. Each byte b becomes b*factor-offset followed
 * by 'O'. Unscrambling splits at each 'O', reads the number, adds the offset back, divides by the
 * factor and keeps the low 8 bits.
 */
#include "app/login/scrambler.h"

#include <limits>

namespace desk {

ScrambledText scramble_text(std::string_view text, std::int32_t factor, std::int32_t offset)
{
    ScrambledText out;
    // A size hint only; longer numbers just make the string grow.
    out.reserve(text.size() * 10);
    for (unsigned char c : text) {
        // The product is 64-bit, so a byte of at most 255 times a 32-bit factor cannot overflow.
        // With byte 65, factor 3 and offset 3 it is 192, written "192O".
        const std::int64_t v = std::int64_t{c} * factor - offset;
        out += std::to_string(v);
        out += 'O';
    }
    return out;
}

namespace {

// Reads an optional sign and the leading decimal digits; anything after them is ignored.
std::int64_t read_piece(std::string_view piece)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < piece.size() && (piece[i] == '-' || piece[i] == '+')) {
        negative = piece[i] == '-';
        ++i;
    }
    // limit is 2^63, the magnitude of the 64-bit minimum; a digit that would pass it stops the
    // loop and saturates the piece.
    constexpr std::uint64_t limit = std::uint64_t{std::numeric_limits<std::int64_t>::max()} + 1;
    std::uint64_t magnitude = 0;
    for (; i < piece.size() && piece[i] >= '0' && piece[i] <= '9'; ++i) {
        const unsigned digit = static_cast<unsigned>(piece[i] - '0');
        if (magnitude > (limit - digit) / 10) {
            magnitude = limit;
            break;
        }
        magnitude = magnitude * 10 + digit;
    }
    if (negative)
        return magnitude >= limit ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(magnitude);
    return magnitude >= limit ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(magnitude);
}

// (n + offset) / factor in double precision, truncated toward zero; a quotient outside the
// 64-bit range, or a zero factor, gives 0 so that no byte is appended.
std::int64_t quotient(std::int64_t n, std::int32_t factor, std::int32_t offset)
{
    if (factor == 0)
        return 0;
    const double q = (static_cast<double>(n) + static_cast<double>(offset)) / static_cast<double>(factor);
    if (!(q > -9.2e18 && q < 9.2e18))
        return 0;
    return static_cast<std::int64_t>(q);
}

}  // namespace

std::string unscramble_text(std::string_view scrambled, std::int32_t factor, std::int32_t offset)
{
    std::string out;
    out.reserve(scrambled.size() / 4);
    std::size_t start = 0;
    // Each piece runs to the next 'O' or to the end; "192O" yields one piece, since start then
    // equals the size.
    while (start < scrambled.size()) {
        std::size_t end = scrambled.find('O', start);
        if (end == std::string_view::npos)
            end = scrambled.size();
        const std::int64_t q = quotient(read_piece(scrambled.substr(start, end - start)), factor, offset);
        // Only the low 8 bits count: with factor 3 and offset 3, "192" gives (192+3)/3 = 65.
        const auto byte = static_cast<unsigned char>(static_cast<std::uint64_t>(q) & 0xFF);
        if (byte != 0)
            out += static_cast<char>(byte);
        start = end + 1;
    }
    return out;
}

}  // namespace desk
