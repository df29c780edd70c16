#include "platform/gbk.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace desk {

namespace {

// One descriptor per direction and thread, opened once: opening costs far more than a
// short conversion.
iconv_t descriptor(const char* from, [[maybe_unused]] const char* to)
{
    struct Descriptor {
        iconv_t cd;
        Descriptor(const char* f, const char* t) : cd(iconv_open(t, f)) {}
        ~Descriptor()
        {
            if (cd != reinterpret_cast<iconv_t>(-1))
                iconv_close(cd);
        }
    };
    thread_local Descriptor to_gbk_cd("UTF-8", "GBK");
    thread_local Descriptor to_utf8_cd("GBK", "UTF-8");
    return std::string_view(from) == "UTF-8" ? to_gbk_cd.cd : to_utf8_cd.cd;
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
    if (std::all_of(in.begin(), in.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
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

QString from_gbk(std::string_view gbk_text)
{
    const std::string utf8 = gbk_to_utf8(gbk_text);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string to_gbk(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return utf8_to_gbk(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

}  // namespace desk
