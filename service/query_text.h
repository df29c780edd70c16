#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace desk::service {

// Percent-decoding to raw bytes, as a form handler reads a query: "%XY" is the byte XY, "+"
// is a space, and a "%" not followed by two hexadecimal digits stays as it is. No character
// set is assumed: the program sends GBK bytes and gets them back unchanged.
std::string percent_decode(std::string_view text);

// The decoded value of the first "key=value" pair of a raw query (without the "?"); none when
// the key is absent. A pair without "=" has the empty value.
std::optional<std::string> query_value(std::string_view raw_query, std::string_view key);

// Lower-case hexadecimal form of bytes, and back (none for text that is no even-length hex).
std::string hex_encode(std::string_view bytes);
std::optional<std::string> hex_decode(std::string_view hex);

}  // namespace desk::service
