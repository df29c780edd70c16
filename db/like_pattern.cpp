/*
 * Turns a user's search text into a LIKE contains-search: like_pattern_text doubles single-byte
 * backslashes, and contains_search_statement escapes that pattern and wraps it in %...%.
 */
#include "db/like_pattern.h"

#include "db/statement.h"

namespace desk {

std::string like_pattern_text(std::string_view gbk_text)
{
    std::string out;
    out.reserve(gbk_text.size() + 8);
    for (std::size_t i = 0; i < gbk_text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(gbk_text[i]);
        // A lead byte 0x81..0xFE carries its trail byte through unchanged, so 81 5C stays 81 5C; a
        // lead byte at the very end is copied alone.
        if (byte >= 0x81 && byte <= 0xFE && i + 1 < gbk_text.size()) {
            out += gbk_text[i];
            out += gbk_text[++i];
        } else if (byte == '\\') {
            out += "\\\\";
        } else {
            out += gbk_text[i];
        }
    }
    return out;
}

std::string contains_search_statement(std::string_view gbk_table, std::string_view gbk_column,
                                      std::string_view gbk_search_text)
{
    return "select * from " + std::string(gbk_table) + " where `" + std::string(gbk_column) + "` like '%" +
           escape_text(like_pattern_text(gbk_search_text)) + "%'";
}

}  // namespace desk
