#include "db/list_filling.h"

#include "platform/gbk.h"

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
        auto* line = new QTreeWidgetItem;
        for (std::size_t k = 0; k < indices.size(); ++k)
            line->setText(static_cast<int>(k), from_gbk(result.field(indices[k])));
        lines.append(line);
        result.next_row();
    }
    list->addTopLevelItems(lines);
}

void number_list_lines(QTreeWidget* list)
{
    if (!list)
        return;
    const int count = list->topLevelItemCount();
    for (int i = 0; i < count; ++i)
        list->topLevelItem(i)->setText(0, QString::number(i + 1));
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
