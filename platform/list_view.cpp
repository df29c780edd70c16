#include "platform/list_view.h"

#include "platform/list_model.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTreeView>

namespace desk {

ListModel* install_list_model(QTreeView* list)
{
    if (!list)
        return nullptr;
    auto* model = new ListModel(list->property("columnTitles").toStringList(), list);
    list->setModel(model);
    // A title as wide as its column (four characters in 50 pixels) is drawn whole, centred,
    // over the style's padding, instead of being cut to two characters and an ellipsis.
    list->header()->setTextElideMode(Qt::ElideNone);
    return model;
}

ListModel* list_model(const QTreeView* list)
{
    return list ? qobject_cast<ListModel*>(list->model()) : nullptr;
}

void clear_list(QTreeView* list)
{
    if (ListModel* model = list_model(list))
        model->clear();
}

int list_line_count(const QTreeView* list)
{
    const ListModel* model = list_model(list);
    return model ? model->rowCount() : 0;
}

int selected_list_line(const QTreeView* list)
{
    const QItemSelectionModel* selection = list ? list->selectionModel() : nullptr;
    if (!selection)
        return -1;
    // Lines are selected whole and one at a time.
    const QModelIndexList selected = selection->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.front().row();
}

std::string list_text(const QTreeView* list, int line, int column)
{
    const ListModel* model = list_model(list);
    return model && line >= 0 ? model->text(static_cast<std::size_t>(line), column) : std::string();
}

}  // namespace desk
