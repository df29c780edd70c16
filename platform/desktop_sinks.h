#pragma once
#include <QString>

namespace desk {

// Installs the real message box, the busy cursor and the desktop's browser opener behind the
// seams of platform/messages.h and platform/busy_sign.h. start_program calls it once.
void install_desktop_sinks();

// The title of every message box: the program's name as its users know it. Window titles
// stay as the forms give them.
QString message_box_title();

}  // namespace desk
