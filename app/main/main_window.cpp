/*
 * Defines MainWindow. Binding connects three menu actions, found by object name, to handlers that
 * each open a working window modally; the created handler does nothing.
 */
#include "app/main/main_window.h"

#include "app/main/main_handlers.h"
#include "masterdata/customer_window.h"
#include "masterdata/print_info_window.h"
#include "notes/delivery_note_window.h"

#include <QAction>

namespace desk {

void main_window_created()
{
    // Nothing to load: the window shows its menu bar only.
}

void main_print_info_item_selected()
{
    open_modal_window(print_info_window_definition);
}

void main_customer_item_selected()
{
    open_modal_window(customer_window_definition);
}

void main_delivery_note_item_selected()
{
    open_modal_window(delivery_note_window_definition);
}

namespace {

void bind_item(QWidget* window, const char* name, void (*handler)())
{
    // A missing action is skipped without notice; the connection uses the action as its context,
    // so it ends with the action.
    if (auto* item = window->findChild<QAction*>(QString::fromUtf8(name)))
        QObject::connect(item, &QAction::triggered, item, [handler] { handler(); });
}

// Names must match the form's action names exactly, or the item does nothing when chosen.
void bind_main_window(QWidget* window)
{
    bind_item(window, "菜单项_基本信息", main_print_info_item_selected);
    bind_item(window, "菜单项_设置客户资料", main_customer_item_selected);
    bind_item(window, "菜单项_送货单", main_delivery_note_item_selected);
}

}  // namespace

const WindowDefinition main_window_definition{"MainWindow", ":/forms/main_window.ui", bind_main_window,
                                              main_window_created, false};

}  // namespace desk
