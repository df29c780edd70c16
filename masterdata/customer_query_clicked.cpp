#include "masterdata/customer_handlers.h"

#include "db/column_lists.h"
#include "db/connection.h"
#include "db/like_pattern.h"
#include "db/list_filling.h"
#include "masterdata/customer_list_view.h"
#include "platform/controls.h"
#include "platform/gbk.h"
#include "platform/list_view.h"
#include "platform/messages.h"

#include <QTableView>
#include <algorithm>

namespace desk {

namespace {

// Only a column of 客户资料 may stand in the statement; the column box is free text.
bool is_customer_column(const std::string& gbk_name)
{
    const ColumnList& columns = customer_list_columns();
    return !gbk_name.empty() && std::find(columns.begin(), columns.end(), gbk_name) != columns.end();
}

}  // namespace

// Lists the customers whose chosen column contains the search text ("%" and "_" as in LIKE).
// A column box text that names no column finds nothing and sends no search.
void customer_query_clicked()
{
    QTableView* list = customer_list();
    with_list_hidden(list, [list] {
        const std::string text = control_text(customer_window, "编辑框_查询");
        if (text.empty()) {
            show_message(gbk("查询框为空，请输入查询内容。"));
            return;
        }
        clear_list(list);
        if (!connect_database())
            return;
        const std::string column = control_text(customer_window, "组合框_查询");
        if (is_customer_column(column) &&
            !fill_list_from_statement(list, customer_list_columns(),
                                      contains_search_statement(gbk("客户资料"), column, text)))
            tell_list_query_failed();
        close_database();
    });
}

}  // namespace desk
