#include "masterdata/customer_handlers.h"

#include "masterdata/customer_list_view.h"
#include "platform/controls.h"

namespace desk {

// Puts the selected line's text in that column on the clipboard; nothing without a selection.
void customer_list_copy_cell(int column)
{
    if (selected_customer_line() < 0)
        return;
    set_clipboard_text(selected_customer_text(column));
}

}  // namespace desk
