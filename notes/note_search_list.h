#pragma once
#include <cstddef>
#include <string>

class QTreeWidget;

namespace desk {

inline constexpr char note_search_window_name[] = "NoteSearchWindow";
inline constexpr char note_search_list_name[] = "超级列表框";

// The list view of the open search window, or null.
QTreeWidget* note_search_list();

// On the open connection: runs the SELECT, appends its rows to the list with note_list_columns
// and numbers the lines. An empty statement sends nothing and counts as no rows. Gives the
// result's row count.
std::size_t fill_note_search_list(QTreeWidget* list, const std::string& statement);

}  // namespace desk
