#include "db/refusal_reason.h"

#include "platform/gbk.h"

#include <mysql.h>
#include <mysqld_error.h>

namespace desk {

namespace {

// The column named in the server's text: the last name it quotes ('名称' or `名称`; a value
// quoted before it comes earlier). Empty when none is quoted.
std::string quoted_column(std::string_view text)
{
    for (std::size_t end = text.size(); end-- > 0;) {
        const char quote = text[end];
        if (quote != '\'' && quote != '`')
            continue;
        const std::size_t start = text.rfind(quote, end == 0 ? 0 : end - 1);
        if (start == std::string_view::npos || start == end)
            return {};
        return std::string(text.substr(start + 1, end - start - 1));
    }
    return {};
}

// MariaDB writes the names in its error texts in UTF-8, whatever the connection speaks; a
// server that converts them sends GBK. A name that reads as UTF-8 is taken for UTF-8.
std::string name_as_gbk(const std::string& name)
{
    const std::string converted = utf8_to_gbk(name);
    return converted.find('?') == std::string::npos && gbk_to_utf8(converted) == name ? converted : name;
}

// The name the user knows the column by: the one column whose grid title differs.
std::string field_title(const std::string& gbk_column)
{
    if (gbk_column == gbk("存货编号"))
        return gbk("物料代号");
    return gbk_column;
}

}  // namespace

std::string refusal_reason(MYSQL* connection)
{
    if (!connection)
        return {};
    const unsigned error = mysql_errno(connection);
    const bool too_long = error == ER_DATA_TOO_LONG || error == WARN_DATA_TRUNCATED;
    const bool unstorable = error == ER_TRUNCATED_WRONG_VALUE_FOR_FIELD;
    if (!too_long && !unstorable)
        return {};
    const std::string column = name_as_gbk(quoted_column(mysql_error(connection)));
    const std::string field = column.empty() ? std::string() : gbk("“") + field_title(column) + gbk("”");
    if (too_long)
        return (field.empty() ? gbk("内容") : field) + gbk("太长，请缩短后再试。");
    return (field.empty() ? gbk("内容") : field) + gbk("中有数据库无法保存的字符。");
}

}  // namespace desk
