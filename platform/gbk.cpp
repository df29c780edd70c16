#include "platform/gbk.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <vector>

namespace desk {

namespace {

// One descriptor per direction and thread, opened once: opening costs far more than a
// short conversion.
iconv_t descriptor(const char* from, const char* to)
{
    struct Descriptor {
        std::string from, to;
        iconv_t cd;
    };
    struct Descriptors {
        std::vector<Descriptor> open;
        ~Descriptors()
        {
            for (const auto& d : open)
                if (d.cd != reinterpret_cast<iconv_t>(-1))
                    iconv_close(d.cd);
        }
    };
    thread_local Descriptors descriptors;
    for (const auto& d : descriptors.open)
        if (d.from == from && d.to == to)
            return d.cd;
    descriptors.open.push_back({from, to, iconv_open(to, from)});
    return descriptors.open.back().cd;
}

// Plain ASCII reads the same in GBK, UTF-8 and Unicode.
bool plain_ascii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// One conversion serves both directions. On an invalid or unconvertible sequence it writes
// the given replacement and skips one character of the input (the byte run that iconv
// refused: a UTF-8 character's whole length, or one byte of broken GBK).
std::string convert(std::string_view in, const char* from, const char* to, std::string_view replacement,
                    bool input_is_utf8)
{
    std::string out;
    if (in.empty())
        return out;
    // Plain ASCII reads the same in both encodings: the common case skips iconv.
    if (plain_ascii(in))
        return std::string(in);
    iconv_t cd = descriptor(from, to);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::string(in);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    out.resize(in.size() * 2 + 16);
    char* src = const_cast<char*>(in.data());
    std::size_t src_left = in.size();
    std::size_t written = 0;
    while (src_left > 0) {
        char* dst = out.data() + written;
        std::size_t dst_left = out.size() - written;
        const std::size_t rc = iconv(cd, &src, &src_left, &dst, &dst_left);
        written = out.size() - dst_left;
        if (rc != static_cast<std::size_t>(-1))
            break;
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        // EILSEQ or EINVAL: replace one input character and go on.
        std::size_t skip = 1;
        if (input_is_utf8) {
            const auto lead = static_cast<unsigned char>(*src);
            skip = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            for (std::size_t i = 1; i < skip; ++i)
                if (i >= src_left || (static_cast<unsigned char>(src[i]) & 0xC0) != 0x80) {
                    skip = i;
                    break;
                }
        }
        skip = std::min(skip, src_left);
        src += skip;
        src_left -= skip;
        if (out.size() - written < replacement.size())
            out.resize(out.size() * 2 + replacement.size());
        out.replace(written, replacement.size(), replacement);
        written += replacement.size();
    }
    out.resize(written);
    return out;
}

}  // namespace

std::string utf8_to_gbk(std::string_view utf8)
{
    return convert(utf8, "UTF-8", "GBK", "?", true);
}

std::string gbk_to_utf8(std::string_view gbk_text)
{
    return convert(gbk_text, "GBK", "UTF-8", "\xEF\xBF\xBD", false);
}

namespace {

// GBK is a fixed double-byte code: lead 81-FE, trail 40-FE. The table of every such pair is
// built once through iconv, so that filling thousands of list cells costs a lookup per
// character instead of a call into iconv per cell. 0 marks a pair that is no character.
const std::vector<char16_t>& gbk_pair_table()
{
    static const std::vector<char16_t> table = [] {
        std::vector<char16_t> t(0x10000, 0);
        iconv_t cd = iconv_open("UTF-16LE", "GBK");
        if (cd == reinterpret_cast<iconv_t>(-1))
            return t;
        for (unsigned lead = 0x81; lead <= 0xFE; ++lead)
            for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
                char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                char16_t out[2] = {0, 0};
                char* src = in;
                char* dst = reinterpret_cast<char*>(out);
                std::size_t src_left = 2, dst_left = sizeof out;
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
                if (iconv(cd, &src, &src_left, &dst, &dst_left) != static_cast<std::size_t>(-1) && src_left == 0 &&
                    dst_left == 2)
                    t[lead << 8 | trail] = out[0];
            }
        iconv_close(cd);
        return t;
    }();
    return table;
}

}  // namespace

QString from_gbk(std::string_view gbk_text)
{
    // Plain ASCII needs no table: a start that shows only ASCII texts never builds it.
    if (plain_ascii(gbk_text))
        return QString::fromLatin1(gbk_text.data(), static_cast<qsizetype>(gbk_text.size()));
    const std::vector<char16_t>& table = gbk_pair_table();
    QString out(static_cast<qsizetype>(gbk_text.size()), Qt::Uninitialized);
    QChar* dst = out.data();
    qsizetype n = 0;
    for (std::size_t i = 0; i < gbk_text.size(); ++i) {
        const auto c = static_cast<unsigned char>(gbk_text[i]);
        if (c < 0x80) {
            dst[n++] = QChar(char16_t(c));
        } else if (c >= 0x81 && c <= 0xFE && i + 1 < gbk_text.size() &&
                   table[c << 8 | static_cast<unsigned char>(gbk_text[i + 1])] != 0) {
            dst[n++] = QChar(table[c << 8 | static_cast<unsigned char>(gbk_text[++i])]);
        } else {
            dst[n++] = QChar(0xFFFD);  // no GBK: one replacement per refused byte
        }
    }
    out.truncate(n);
    return out;
}

std::string to_gbk(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return utf8_to_gbk(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

}  // namespace desk
