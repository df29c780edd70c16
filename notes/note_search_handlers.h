#pragma once

namespace desk {

// NoteSearchWindow's handlers: its creation and its two query buttons.
void note_search_window_created();
void note_search_query_all_clicked();
void note_search_query_clicked();

}  // namespace desk
