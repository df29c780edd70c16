/*
 * Empties the four boxes that identify the note and resets the grid; 单位, 制表人 and the date stay.
 */
#include "notes/delivery_note_handlers.h"

#include "platform/controls.h"

namespace desk {

void new_delivery_note()
{
    for (const char* box : {"编辑框_客户名称", "编辑框_客户地址", "编辑框_送货单号", "编辑框_客户代号"})
        set_control_text(delivery_note_window, box, std::string());
    reset_line_grid();
}

}  // namespace desk
