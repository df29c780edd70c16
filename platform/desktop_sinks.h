#pragma once

namespace desk {

// Installs the real message box and the desktop's browser opener behind the seams of
// platform/messages.h. start_program calls it once.
void install_desktop_sinks();

}  // namespace desk
