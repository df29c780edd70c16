#include "db/connection.h"
#include "db/like_pattern.h"
#include "db/list_filling.h"
#include "notes/note_search_columns.h"
#include "notes/note_search_handlers.h"
#include "notes/note_search_list.h"
#include "platform/controls.h"
#include "platform/gbk.h"
#include "platform/list_view.h"
#include "platform/messages.h"

#include <QTableView>

namespace desk {

namespace {

// "select * from 打印送货单 where `column` like '%text%'", or nothing when the column text names
// no column. The text keeps LIKE's % and _; a backslash finds itself, as in the customer
// search; quotes and backslashes are escaped for GBK.
std::string search_statement(const std::string& column_text, const std::string& search_text)
{
    const std::optional<std::string> column = note_search_column(column_text);
    if (!column)
        return {};
    return contains_search_statement(gbk("打印送货单"), *column, search_text);
}

std::string found_message(std::size_t rows)
{
    if (rows == 0)
        return gbk("数据库中没有这些数据！");
    return gbk("找到 ") + std::to_string(rows) + gbk(" 条相关数据！");
}

}  // namespace

void note_search_query_clicked()
{
    QTableView* list = note_search_list();
    with_list_hidden(list, [list] {
        // Texts as they are: a single space is a search text.
        const std::string search_text = control_text(note_search_window_name, "编辑框_查询");
        if (search_text.empty()) {
            show_message(gbk("查询框为空，请输入查询内容。"));
            return;
        }
        clear_list(list);
        if (!connect_database())
            return;
        const std::string column_text = control_text(note_search_window_name, "组合框_查询");
        const std::optional<std::size_t> rows =
            fill_list_from_statement(list, note_list_columns(), search_statement(column_text, search_text));
        if (rows)
            show_message(found_message(*rows));
        else
            tell_list_query_failed();
        close_database();
    });
}

}  // namespace desk
