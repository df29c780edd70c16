#pragma once
#include "platform/windows.h"

namespace desk {

// CustomerWindow "设置客户资料": keeps the customers; picks one into the open note.
extern const WindowDefinition customer_window_definition;

}  // namespace desk
