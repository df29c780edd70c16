#include "notes/delivery_note_handlers.h"

#include "masterdata/customer_window.h"

namespace desk {

// The customer window, opened from here, picks a customer into this note and closes itself.
void delivery_note_customer_name_pressed()
{
    open_modal_window(customer_window_definition);
}

}  // namespace desk
