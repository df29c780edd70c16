#pragma once

namespace desk {

// Installs the real message box, the busy cursor and the desktop's browser opener behind the
// seams of platform/messages.h and platform/busy_sign.h. start_program calls it once.
void install_desktop_sinks();

}  // namespace desk
