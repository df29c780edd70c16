#include "notes/note_search_list.h"

#include "db/column_lists.h"
#include "db/list_filling.h"
#include "db/statement.h"
#include "platform/controls.h"

#include <QTreeWidget>

namespace desk {

QTreeWidget* note_search_list()
{
    return control_as<QTreeWidget>(note_search_window_name, note_search_list_name);
}

std::size_t fill_note_search_list(QTreeWidget* list, const std::string& statement)
{
    if (statement.empty())
        return 0;
    // A statement the server refuses leaves a result of no rows; the caller's message says so.
    run_statement(statement);
    ResultSet result = store_result();
    const std::size_t rows = result.row_count();
    fill_list_from_result(list, note_list_columns(), result);
    number_list_lines(list);
    return rows;
}

}  // namespace desk
