/*
 * Dispatches a toolbar button, by its position in the bar, to a new note, the search window, save
 * or print.
 */
#include "notes/delivery_note_handlers.h"

#include "notes/note_search_window.h"
#include "notes/print_delivery_note.h"
#include "notes/save_delivery_note.h"

namespace desk {

void delivery_note_toolbar_clicked(int button_index)
{
    switch (button_index) {
    case 0:
        new_delivery_note();
        break;
    case 1:
        open_modal_window(note_search_window_definition);
        break;
    case 2:
        save_delivery_note();
        break;
    case 3:
        print_delivery_note();
        break;
    // Any other position, -1 included, does nothing.
    default:
        break;
    }
}

}  // namespace desk
