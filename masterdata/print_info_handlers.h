#pragma once

namespace desk {

// PrintInfoWindow's handlers: show the firm's print header, and store what was typed.
void print_info_window_created();
void print_info_update_clicked();

}  // namespace desk
