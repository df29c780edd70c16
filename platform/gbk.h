#pragma once
#include "platform/gbk_codec.h"

#include <QString>
#include <string>
#include <string_view>

namespace desk {

// Every text inside the program is GBK bytes; widgets hold Unicode. Text crosses between the
// two only through these, under the rules of gbk_codec.h.
QString from_gbk(std::string_view gbk_text);
std::string to_gbk(const QString& text);

// A literal written in this source (UTF-8) as GBK bytes: gbk("送货单号").
inline std::string gbk(std::string_view utf8_literal) { return utf8_to_gbk(utf8_literal); }

}  // namespace desk
