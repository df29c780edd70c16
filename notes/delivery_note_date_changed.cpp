/*
 * Copies the date box's day, as date text, into the note's date edit box.
 */
#include "notes/delivery_note_handlers.h"

#include "notes/delivery_date_text.h"
#include "platform/controls.h"

namespace desk {

void delivery_note_date_changed()
{
    set_control_text(delivery_note_window, "编辑框_送货日期", delivery_date_text());
}

}  // namespace desk
