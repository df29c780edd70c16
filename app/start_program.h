#pragma once

namespace desk {

// The program's entry: sets up the program state, registers the exit routine, opens the login
// window as the first window and runs the message loop until no window is left. Reads no
// command line and no environment. Gives the exit code, always 0.
int start_program();

}  // namespace desk
