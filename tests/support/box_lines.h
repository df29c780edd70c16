#pragma once
#include <string>

namespace desk::test {

// The text a multi-line box gives back for `text`: Qt's plain-text box keeps a line break as
// one LF, so each CR LF pair becomes LF. Nothing else changes, a lone CR or LF included.
inline std::string as_box_lines(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        out += text[i];
    }
    return out;
}

}  // namespace desk::test
