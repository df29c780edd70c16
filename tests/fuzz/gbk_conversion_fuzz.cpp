// GBK conversion both ways, the program's tables against glibc's iconv. Each input is read as
// GBK bytes and as UTF-8; every routine must give what iconv gives, character by character,
// with byte 80 and "€" as no GBK, and what converts must come back unchanged.
#include "platform/gbk_codec.h"

#include <cstdint>
#include <cstdlib>
#include <iconv.h>
#include <string>
#include <string_view>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// One conversion by iconv; false when iconv refuses any of it.
bool iconv_whole(const char* from, const char* to, std::string_view in, std::string& out)
{
    static thread_local iconv_t descriptors[4] = {};
    static const char* names[4][2] = {
        {"GBK", "UTF-8"}, {"UTF-8", "GBK"}, {"UTF-8", "UTF-16LE"}, {"UTF-16LE", "UTF-8"}};
    iconv_t cd = nullptr;
    for (int i = 0; i < 4; ++i)
        if (std::string_view(names[i][0]) == from && std::string_view(names[i][1]) == to) {
            if (!descriptors[i])
                descriptors[i] = iconv_open(to, from);
            cd = descriptors[i];
        }
    check(cd && cd != reinterpret_cast<iconv_t>(-1));
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    out.assign(in.size() * 4 + 8, '\0');
    char* src = const_cast<char*>(in.data());
    char* dst = out.data();
    std::size_t src_left = in.size(), dst_left = out.size();
    const bool ok = iconv(cd, &src, &src_left, &dst, &dst_left) != static_cast<std::size_t>(-1) && src_left == 0;
    out.resize(out.size() - dst_left);
    return ok;
}

const std::string replacement = "\xEF\xBF\xBD";

// GBK read by iconv one character at a time: ASCII, or a pair iconv maps to one character and
// back; anything else is one replaced byte. Byte 80 (glibc's "€") is no character.
std::string reference_gbk_to_utf8(std::string_view gbk)
{
    std::string out, one, back;
    for (std::size_t i = 0; i < gbk.size();) {
        const auto c = static_cast<unsigned char>(gbk[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        if (c >= 0x81 && c <= 0xFE && i + 1 < gbk.size() && iconv_whole("GBK", "UTF-8", gbk.substr(i, 2), one) &&
            !one.empty() && static_cast<unsigned char>(one[0]) >= 0x80 && iconv_whole("UTF-8", "GBK", one, back) &&
            back == gbk.substr(i, 2)) {
            out += one;
            i += 2;
            continue;
        }
        out += replacement;
        ++i;
    }
    return out;
}

// UTF-8 (valid) written as GBK by iconv one character at a time, "?" for what GBK cannot hold.
std::string reference_utf8_to_gbk(std::string_view utf8)
{
    std::string out, one;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        const std::string_view character = utf8.substr(i, length);
        if (length == 1)
            out += character;
        else if (iconv_whole("UTF-8", "GBK", character, one) && one.size() == 2)
            out += one;
        else
            out += '?';
        i += length;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    // The input as GBK.
    const std::string utf8 = desk::gbk_to_utf8(input);
    check(utf8 == reference_gbk_to_utf8(input));
    std::u16string utf16(input.size(), u'\0');
    utf16.resize(desk::gbk_to_utf16(input, utf16.data()));
    std::string utf16_as_utf8;
    check(iconv_whole("UTF-16LE", "UTF-8",
                      std::string_view(reinterpret_cast<const char*>(utf16.data()), utf16.size() * 2), utf16_as_utf8));
    check(utf16_as_utf8 == utf8);
    if (utf8.find(replacement) == std::string::npos) {
        check(desk::utf8_to_gbk(utf8) == input);
        check(desk::utf16_to_gbk(utf16) == input);
    }

    // The input as UTF-8.
    const std::string gbk = desk::utf8_to_gbk(input);
    check(desk::gbk_to_utf8(gbk).find(replacement) == std::string::npos);  // only what GBK holds
    std::string as_utf16;
    if (iconv_whole("UTF-8", "UTF-16LE", input, as_utf16)) {
        check(gbk == reference_utf8_to_gbk(input));
        check(desk::utf16_to_gbk(std::u16string_view(reinterpret_cast<const char16_t*>(as_utf16.data()),
                                                     as_utf16.size() / 2)) == gbk);
        // A text whose every character GBK holds comes back unchanged.
        if (gbk.find('?') == std::string::npos)
            check(desk::gbk_to_utf8(gbk) == input);
    }
    return 0;
}
