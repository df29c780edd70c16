#include "masterdata/customer_list_view.h"

#include "masterdata/customer_handlers.h"
#include "platform/controls.h"
#include "platform/gbk.h"

#include <QTreeWidget>

namespace desk {

QTreeWidget* customer_list()
{
    return control_as<QTreeWidget>(customer_window, "超级列表框");
}

int selected_customer_line()
{
    QTreeWidget* list = customer_list();
    if (!list)
        return -1;
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->indexOfTopLevelItem(selected.front());
}

std::string selected_customer_text(int column)
{
    const int line = selected_customer_line();
    if (line < 0)
        return {};
    return to_gbk(customer_list()->topLevelItem(line)->text(column));
}

}  // namespace desk
