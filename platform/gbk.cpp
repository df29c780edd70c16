#include "platform/gbk.h"

namespace desk {

QString from_gbk(std::string_view gbk_text)
{
    // A GBK text never has more characters than bytes: the result is written in place.
    QString out(static_cast<qsizetype>(gbk_text.size()), Qt::Uninitialized);
    const std::size_t n = gbk_to_utf16(gbk_text, reinterpret_cast<char16_t*>(out.data()));
    out.truncate(static_cast<qsizetype>(n));
    return out;
}

std::string to_gbk(const QString& text)
{
    return utf16_to_gbk(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                            static_cast<std::size_t>(text.size())));
}

}  // namespace desk
