#pragma once
#include <QFont>

namespace desk {

// The font the forms were laid out for: a Song typeface of 12 pixels (9 points at 96 dpi),
// whose Chinese characters are 12 pixels wide and digits and Latin letters 6. Every place
// and column width of the forms counts on these widths.
QFont ui_font();

// Makes it the font of every window, box, menu and message of the program. Called once at start.
void install_ui_font();

}  // namespace desk
