#pragma once

namespace desk {

// Dispatches the events of every window and returns when the program has no window left:
// the last one was closed or destroyed, or none was ever shown (the login window can be
// destroyed before it appears).
void run_until_no_window_left();

// True while a window of the program is on screen. Pop-ups and tool tips don't count.
bool program_window_left();

}  // namespace desk
