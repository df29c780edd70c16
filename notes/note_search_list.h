#pragma once
#include <string>

class QTableView;

namespace desk {

inline constexpr char note_search_window_name[] = "NoteSearchWindow";
inline constexpr char note_search_list_name[] = "超级列表框";

// The list view of the open search window, or null.
QTableView* note_search_list();

}  // namespace desk
