/*
 * Handles the search window's creation, which reads nothing, and its query-all button, which lists
 * at most 5000 stored note lines, highest id first.
 */
#include "db/connection.h"
#include "db/list_filling.h"
#include "notes/note_search_handlers.h"
#include "notes/note_search_list.h"
#include "platform/gbk.h"
#include "platform/list_view.h"
#include "platform/messages.h"

#include <QTableView>

namespace desk {

void note_search_window_created()
{
    // The list starts without lines; nothing is read until a button is clicked.
}

void note_search_query_all_clicked()
{
    QTableView* list = note_search_list();
    with_list_hidden(list, [list] {
        clear_list(list);
        if (!connect_database())
            return;
        const std::optional<std::size_t> rows =
            fill_list_from_statement(list, note_list_columns(), gbk("select * from 打印送货单 order by id desc limit 5000"));
        // A failed query and an empty table get different messages; a result with rows shows none.
        if (!rows)
            tell_list_query_failed();
        else if (*rows == 0)
            show_message(gbk("数据库中没有这些数据！"));
        close_database();
    });
}

}  // namespace desk
