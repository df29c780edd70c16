#pragma once
#include "platform/windows.h"

namespace desk {

// LoginWindow "登陆窗口": the first window; signs the user in.
extern const WindowDefinition login_window_definition;

}  // namespace desk
