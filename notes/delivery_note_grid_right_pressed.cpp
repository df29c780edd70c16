#include "notes/delivery_note_handlers.h"

#include "platform/controls.h"

#include <QCursor>
#include <QMenu>

namespace desk {

// The menu pops up over any row, the title row included; its item acts on the cursor row,
// which need not be the row under the mouse.
void delivery_note_grid_right_pressed()
{
    if (auto* menu = control_as<QMenu>(delivery_note_window, "菜单"))
        menu->popup(QCursor::pos());
}

}  // namespace desk
