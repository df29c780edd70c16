#pragma once

class QWidget;

namespace desk {

// Makes every box of the window refuse a character that GBK cannot hold (an emoji, a rare
// character of another plane, "€") as it is typed, pasted or dropped, the way an edit box of a
// GBK program does: what a box shows is exactly what is stored. Covers edit boxes (the edit
// part of combo boxes too), multi-line boxes and the editors a grid opens for its cells.
// The box then says so in a tool tip just below it, without a dialog, and the user types on.
void refuse_non_gbk_input(QWidget* window);

}  // namespace desk
