#include "platform/gbk_codec.h"

#include "platform/gbk_tables.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace desk {

namespace {

// The tables live in the program's constant data: nothing is built at run time, and only the
// pages of the characters met are ever read in.
struct GbkTables {
    const char16_t* pair_to_char;
    const std::uint16_t* char_to_pair;
};

const GbkTables& tables()
{
    static constexpr GbkTables t{gbk_tables::pair_to_char, gbk_tables::char_to_pair};
    return t;
}

// One GBK character at text[i]: its UTF-16 unit, and the bytes it takes.
std::pair<char16_t, std::size_t> decode_gbk_at(const GbkTables& t, std::string_view text, std::size_t i)
{
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80)
        return {c, 1};
    if (i + 1 < text.size())
        if (const char16_t u = t.pair_to_char[c << 8 | static_cast<unsigned char>(text[i + 1])])
            return {u, 2};
    return {u'\uFFFD', 1};
}

void append_gbk(const GbkTables& t, std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
        return;
    }
    const std::uint16_t pair = c < 0x10000 ? t.char_to_pair[c] : 0;
    if (pair == 0) {
        out += '?';
        return;
    }
    out += static_cast<char>(pair >> 8);
    out += static_cast<char>(pair & 0xFF);
}

void append_utf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {  // GBK holds only characters of the first plane
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

constexpr char32_t no_character = 0xFFFFFFFF;

// One UTF-8 character at text[i]: its code point (no_character when the sequence is broken,
// overlong or a surrogate) and the bytes it takes. A broken sequence takes its lead byte and
// the continuation bytes that follow it, up to the length the lead announces.
std::pair<char32_t, std::size_t> decode_utf8_at(std::string_view text, std::size_t i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80)
        return {lead, 1};
    const std::size_t announced = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    std::size_t length = 1;
    while (length < announced && i + length < text.size() &&
           (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80)
        ++length;
    if (length != announced || announced == 1 || lead > 0xF4)
        return {no_character, length};
    char32_t c = lead & (0x7F >> announced);
    for (std::size_t k = 1; k < length; ++k)
        c = c << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < smallest[announced] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return {no_character, length};
    return {c, length};
}

// Plain ASCII reads the same in every direction: the common case is copied as it is.
template <typename Text>
bool plain_ascii(Text text)
{
    for (auto c : text)
        if (static_cast<std::make_unsigned_t<decltype(c)>>(c) >= 0x80)
            return false;
    return true;
}

}  // namespace

std::string utf8_to_gbk(std::string_view utf8)
{
    if (plain_ascii(utf8))
        return std::string(utf8);
    const GbkTables& t = tables();
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto [c, length] = decode_utf8_at(utf8, i);
        append_gbk(t, out, c == no_character ? U'?' : c);
        i += length;
    }
    return out;
}

std::string gbk_to_utf8(std::string_view gbk_text)
{
    if (plain_ascii(gbk_text))
        return std::string(gbk_text);
    const GbkTables& t = tables();
    std::string out;
    out.reserve(gbk_text.size() * 3 / 2);
    for (std::size_t i = 0; i < gbk_text.size();) {
        const auto [c, length] = decode_gbk_at(t, gbk_text, i);
        append_utf8(out, c);
        i += length;
    }
    return out;
}

std::size_t gbk_to_utf16(std::string_view gbk_text, char16_t* out)
{
    if (plain_ascii(gbk_text)) {
        std::copy(gbk_text.begin(), gbk_text.end(), out);
        return gbk_text.size();
    }
    const GbkTables& t = tables();
    std::size_t n = 0;
    for (std::size_t i = 0; i < gbk_text.size();) {
        const auto [c, length] = decode_gbk_at(t, gbk_text, i);
        out[n++] = c;
        i += length;
    }
    return n;
}

std::string utf16_to_gbk(std::u16string_view utf16)
{
    if (plain_ascii(utf16))
        return std::string(utf16.begin(), utf16.end());
    const GbkTables& t = tables();
    std::string out;
    out.reserve(utf16.size() * 2);
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char16_t c = utf16[i];
        // A surrogate pair is one character of another plane: one "?" for both halves.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF)
            ++i;
        append_gbk(t, out, c >= 0xD800 && c <= 0xDFFF ? U'?' : c);
    }
    return out;
}

bool gbk_can_hold(char32_t character)
{
    return character < 0x80 || (character < 0x10000 && tables().char_to_pair[character] != 0);
}

}  // namespace desk
