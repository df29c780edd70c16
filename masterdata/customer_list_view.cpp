/*
 * Looks up the customer list by its control name on every call and reads its selection through the
 * shared list helpers.
 */
#include "masterdata/customer_list_view.h"

#include "masterdata/customer_handlers.h"
#include "platform/controls.h"
#include "platform/list_view.h"

#include <QTableView>

namespace desk {

QTableView* customer_list()
{
    return control_as<QTableView>(customer_window, "超级列表框");
}

int selected_customer_line()
{
    return selected_list_line(customer_list());
}

std::string selected_customer_text(int column)
{
    const QTableView* list = customer_list();
    return list_text(list, selected_list_line(list), column);
}

}  // namespace desk
