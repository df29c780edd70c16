/*
 * Looks up the open search window's list view by its object name.
 */
#include "notes/note_search_list.h"

#include "platform/controls.h"

#include <QTableView>

namespace desk {

QTableView* note_search_list()
{
    return control_as<QTableView>(note_search_window_name, note_search_list_name);
}

}  // namespace desk
