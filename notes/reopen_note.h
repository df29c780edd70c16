#pragma once

namespace desk {

// Double-click on NoteSearchWindow's list: loads the selected line's note (number and customer
// code) into the open DeliveryNoteWindow and closes the search window.
void note_search_list_double_clicked();

}  // namespace desk
