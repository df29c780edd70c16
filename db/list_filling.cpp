#include "db/list_filling.h"

#include "db/statement.h"
#include "platform/gbk.h"

#include <QSignalBlocker>
#include <QTreeWidget>
#include <vector>

namespace desk {

void fill_list_from_result(QTreeWidget* list, const ColumnList& columns, ResultSet& result)
{
    if (!list)
        return;
    // Each name is looked up once per fill, not once per cell.
    std::vector<int> indices;
    indices.reserve(columns.size());
    for (const auto& name : columns)
        indices.push_back(result.column_index(name));

    const std::size_t n = result.row_count();
    QList<QTreeWidgetItem*> lines;
    lines.reserve(static_cast<qsizetype>(n));
    for (std::size_t row = 0; row < n && result.has_row(); ++row) {
        // Built with all its texts at once: one allocation per line, no per-cell notification.
        QStringList texts;
        texts.reserve(static_cast<qsizetype>(indices.size()));
        for (int index : indices)
            texts.append(from_gbk(result.field(index)));
        lines.append(new QTreeWidgetItem(texts));
        result.next_row();
    }
    list->addTopLevelItems(lines);
}

std::size_t fill_list_from_statement(QTreeWidget* list, const ColumnList& columns, const std::string& statement)
{
    if (statement.empty())
        return 0;
    run_statement(statement);
    ResultSet result = store_result();
    const std::size_t rows = result.row_count();
    fill_list_from_result(list, columns, result);
    number_list_lines(list);
    return rows;
}

void number_list_lines(QTreeWidget* list)
{
    if (!list)
        return;
    const int count = list->topLevelItemCount();
    if (count == 0)
        return;
    // Each setText would tell the view by looking its item up in the model, a linear search
    // for items just added: quadratic for 5000 lines. Write them quietly, then tell it once.
    QAbstractItemModel* model = list->model();
    {
        const QSignalBlocker quiet(model);
        for (int i = 0; i < count; ++i)
            list->topLevelItem(i)->setText(0, QString::number(i + 1));
    }
    emit model->dataChanged(model->index(0, 0), model->index(count - 1, 0), {Qt::DisplayRole});
}

void with_list_hidden(QTreeWidget* list, const std::function<void()>& body)
{
    struct ShowAgain {
        QTreeWidget* list;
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
