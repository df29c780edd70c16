#pragma once
#include "platform/windows.h"

namespace desk {

// PrintInfoWindow "基本信息": the firm's print header.
extern const WindowDefinition print_info_window_definition;

}  // namespace desk
