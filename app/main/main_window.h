#pragma once
#include "platform/windows.h"

namespace desk {

// MainWindow "主程序": its menu opens the working windows modally.
extern const WindowDefinition main_window_definition;

}  // namespace desk
