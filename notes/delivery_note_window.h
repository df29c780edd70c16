#pragma once
#include "platform/windows.h"

namespace desk {

// DeliveryNoteWindow "打印送货单": one delivery note, its lines, save and print.
extern const WindowDefinition delivery_note_window_definition;

}  // namespace desk
