#include "notes/note_search_list.h"

#include "platform/controls.h"

#include <QTreeView>

namespace desk {

QTreeView* note_search_list()
{
    return control_as<QTreeView>(note_search_window_name, note_search_list_name);
}

}  // namespace desk
