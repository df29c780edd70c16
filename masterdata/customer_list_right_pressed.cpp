#include "masterdata/customer_handlers.h"

#include "masterdata/customer_list_view.h"
#include "platform/controls.h"

#include <QCursor>
#include <QMenu>

namespace desk {

// The popup offers "删除信息" only over a selected line.
void customer_list_right_pressed()
{
    if (selected_customer_line() < 0)
        return;
    if (auto* menu = control_as<QMenu>(customer_window, "菜单"))
        menu->popup(QCursor::pos());
}

}  // namespace desk
