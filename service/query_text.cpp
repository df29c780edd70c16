/*
 * Turns raw query text into byte strings, and bytes into hexadecimal text and back. query_value
 * splits the query on "&", percent-decodes each name to compare it with the key, and returns the
 * decoded value of the first match. hex_decode undoes hex_encode and also accepts upper-case
 * digits.
 */
#include "service/query_text.h"

namespace desk::service {

namespace {

// Value of one hexadecimal digit in either case, or -1 for any other character.
int hex_digit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string percent_decode(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hex_digit(text[i + 1]) >= 0 && hex_digit(text[i + 2]) >= 0) {
            // Example: "%41" gives 4*16+1 = 65 and the two digits are skipped; "%4G" fails the
            // check above, so its "%" is copied as it is.
            out += static_cast<char>(hex_digit(text[i + 1]) * 16 + hex_digit(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<std::string> query_value(std::string_view raw_query, std::string_view key)
{
    std::size_t start = 0;
    // The "<=" lets an empty query or a trailing "&" yield one last empty pair, which is skipped
    // below.
    while (start <= raw_query.size()) {
        std::size_t end = raw_query.find('&', start);
        if (end == std::string_view::npos)
            end = raw_query.size();
        const std::string_view pair = raw_query.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        const std::string_view name = pair.substr(0, equals);
        // Names are compared after decoding, so "na%6De=x" matches the key "name".
        if (!pair.empty() && percent_decode(name) == key)
            return equals == std::string_view::npos ? std::string() : percent_decode(pair.substr(equals + 1));
        start = end + 1;
    }
    return std::nullopt;
}

std::string hex_encode(std::string_view bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 0xF];
    }
    return out;
}

std::optional<std::string> hex_decode(std::string_view hex)
{
    // Example: "4" is rejected by its length, and "4g" by its second digit.
    if (hex.size() % 2 != 0)
        return std::nullopt;
    std::string out;
    out.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = hex_digit(hex[i]);
        const int low = hex_digit(hex[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out += static_cast<char>(high * 16 + low);
    }
    return out;
}

}  // namespace desk::service
