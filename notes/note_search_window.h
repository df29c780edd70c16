#pragma once
#include "platform/windows.h"

namespace desk {

// NoteSearchWindow "查询自定义送货单": lists and searches stored note lines; reopens a note.
extern const WindowDefinition note_search_window_definition;

}  // namespace desk
