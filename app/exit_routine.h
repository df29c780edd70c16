#pragma once

namespace desk {

// Routines that run once when the program ends, after its message loop and before the
// process goes: start_program registers release_program_state here.
void register_exit_routine(void (*routine)());

// Runs every registered routine once, in registration order, and forgets them.
void run_exit_routines();

}  // namespace desk
