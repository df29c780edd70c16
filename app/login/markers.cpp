/*
 * Cuts out the text between two markers, which is how the sign-in reply's fields are read. Each
 * quote word in either marker first becomes a double quote. A byte search, exact or with ASCII
 * letters folded, then finds the start marker from the given position and the end marker after it.
 */
#include "app/login/markers.h"

#include <algorithm>

namespace desk {

namespace {

// "#引号" in GBK bytes: 23 D2 FD BA C5.
constexpr std::string_view quote_word = "#\xD2\xFD\xBA\xC5";

// Scans left to right and resumes after each match, so matches never overlap; a marker without a
// quote word comes back unchanged.
std::string expand_quote_word(std::string_view marker)
{
    std::string out;
    std::size_t start = 0;
    for (std::size_t at; (at = marker.find(quote_word, start)) != std::string_view::npos; start = at + quote_word.size()) {
        out.append(marker.substr(start, at - start));
        out += '"';
    }
    out.append(marker.substr(start));
    return out;
}

// Only ASCII letters fold: a GBK trail byte is never taken for a letter of another case.
char fold(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::size_t find_from(std::string_view text, std::string_view needle, std::size_t from, bool ignore_case)
{
    if (needle.empty() || from > text.size())
        return std::string_view::npos;
    if (!ignore_case)
        return text.find(needle, from);
    const auto it = std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), needle.begin(),
                                needle.end(), [](char a, char b) { return fold(a) == fold(b); });
    return it == text.end() ? std::string_view::npos : static_cast<std::size_t>(it - text.begin());
}

}  // namespace

std::string extract_between_markers(std::string_view text, std::string_view start_marker,
                                    std::string_view end_marker, std::int32_t start_position, bool ignore_case)
{
    const std::string start = expand_quote_word(start_marker);
    const std::string end = expand_quote_word(end_marker);
    // Turns the 1-based position into an index: 5 searches from byte 4, and 0 or a negative
    // searches from the start.
    const std::size_t from = start_position > 0 ? static_cast<std::size_t>(start_position) - 1 : 0;

    const std::size_t p = find_from(text, start, from, ignore_case);
    if (p == std::string_view::npos)
        return {};
    // c is the first byte after the start marker, and the end marker is searched from there, so
    // with markers "[" and "]" the text "[a]" gives "a".
    const std::size_t c = p + start.size();
    const std::size_t d = find_from(text, end, c, ignore_case);
    if (d == std::string_view::npos)
        return {};
    return std::string(text.substr(c, d - c));
}

}  // namespace desk
