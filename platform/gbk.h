#pragma once
#include <QString>
#include <string>
#include <string_view>

namespace desk {

// Every text inside the program is GBK bytes; widgets hold Unicode. Text crosses between the
// two only through these. The rule for what does not fit: a character GBK cannot hold
// becomes "?", a byte sequence that is no GBK becomes U+FFFD; neither stops the program.
std::string utf8_to_gbk(std::string_view utf8);
std::string gbk_to_utf8(std::string_view gbk);

QString from_gbk(std::string_view gbk);
std::string to_gbk(const QString& text);

// A literal written in this source (UTF-8) as GBK bytes: gbk("送货单号").
inline std::string gbk(std::string_view utf8_literal) { return utf8_to_gbk(utf8_literal); }

}  // namespace desk
