#include "notes/note_search_list.h"

#include "platform/controls.h"

#include <QTreeWidget>

namespace desk {

QTreeWidget* note_search_list()
{
    return control_as<QTreeWidget>(note_search_window_name, note_search_list_name);
}

}  // namespace desk
