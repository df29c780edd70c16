#include "db/list_filling.h"

#include "db/statement.h"
#include "platform/busy_sign.h"
#include "platform/list_model.h"
#include "platform/list_view.h"

#include <QTableView>
#include <vector>

namespace desk {

namespace {

// Appends the result's rows from its current row on as lines, list column k showing the field
// named by entry k of the column list. The bytes are kept as they come; the list decodes a
// cell only when it shows it.
void append_rows(ListLines& lines, const ColumnList& columns, ResultSet& result)
{
    // Each name is looked up once per fill, not once per cell.
    std::vector<int> indices(static_cast<std::size_t>(lines.columns()), -1);
    for (std::size_t k = 0; k < indices.size() && k < columns.size(); ++k)
        indices[k] = result.column_index(columns[k]);

    std::vector<std::string_view> cells(indices.size());
    for (; result.has_row(); result.next_row()) {
        for (std::size_t k = 0; k < indices.size(); ++k)
            cells[k] = result.field_view(indices[k]);
        lines.append(cells.data());
    }
}

// The result's rows appended to the list, or only read when there is no list; gives how many.
// With `keep` false afterwards, the rows are dropped again.
std::size_t append_to_list(QTableView* list, const ColumnList& columns, ResultSet& result,
                           const std::function<bool()>& keep)
{
    std::size_t rows = 0;
    auto write = [&](ListLines& lines) {
        const std::size_t before = lines.size();
        append_rows(lines, columns, result);
        rows = lines.size() - before;
        return keep();
    };
    if (ListModel* model = list_model(list)) {
        model->append(write);
    } else {
        ListLines unlisted(static_cast<int>(columns.size()));
        write(unlisted);
    }
    return keep() ? rows : 0;
}

}  // namespace

void fill_list_from_result(QTableView* list, const ColumnList& columns, ResultSet& result)
{
    append_to_list(list, columns, result, [] { return true; });
}

std::optional<std::size_t> fill_list_from_statement(QTableView* list, const ColumnList& columns,
                                                    const std::string& statement)
{
    const BusySign busy;  // the rows stream in while the list fills
    if (statement.empty())
        return 0;
    if (!run_statement(statement))
        return std::nullopt;
    // Read row by row rather than stored whole: the client never holds a second copy of a
    // large result beside the list's own. A result the server broke off counts as none, as it
    // would have had it been stored.
    ResultSet result = use_result();
    const std::size_t rows = append_to_list(list, columns, result, [] { return last_error_number() == 0; });
    number_list_lines(list);
    if (last_error_number() != 0)
        return std::nullopt;
    return rows;
}

void number_list_lines(QTableView* list)
{
    if (ListModel* model = list_model(list))
        model->number_lines();
}

void with_list_hidden(QWidget* list, const std::function<void()>& body)
{
    struct ShowAgain {
        QWidget* list;
        ~ShowAgain()
        {
            if (list)
                list->setVisible(true);
        }
    } show_again{list};
    if (list)
        list->setVisible(false);
    body();
}

}  // namespace desk
