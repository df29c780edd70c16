#pragma once
// What the user does in the flows: choosing menu items, typing, clicking buttons and lines.
#include "tests/app/program_driver.h"

#include <QWidget>
#include <string>

class QTableWidget;
class QTableView;

namespace desk::test {

struct E2eWorld;

// The first step of a flow: once the login window shows its demo page, types the world's
// account and password into it and clicks 登陆.
ProgramDriver::Step sign_in_step(const E2eWorld& world);

// Chooses an item of the main window's menu as the mouse does: a click on the menu's title in
// the menu bar, then on the item. The item's window opens modally, so this returns once that
// window has gone; run it as a driver step's last act.
void choose_menu_item(const char* menu_name, const char* item_name);

// Types into the widget that has the keyboard focus: ASCII as key presses, any other run of
// characters as an input method's commit (how Chinese arrives), '\n' as Return.
void type_text(QWidget* widget, const std::string& utf8);

// Clicks the widget to give it the focus, then types into it.
void click_and_type(QWidget* widget, const std::string& utf8);

// Double-clicks a cell of the grid and types into the editor that opens, ended by Return.
void type_into_cell(QTableWidget* grid, int row, int column, const std::string& utf8);

// Double-clicks a line of the list as the mouse makes it: press and release, then the second
// press and its release.
void double_click_line(QTableView* list, int line);

// Ready when the window of that type is the one the user works in: on screen and not behind
// a modal window.
bool working_in(const char* type_name);

// Clicks the push button of the window.
void click_button(const char* window_type, const char* button);

// Clicks the delivery-note toolbar's button with that caption.
void click_note_toolbar(const char* caption);

// In the open customer window: lists every customer and double-clicks the one with that code.
void pick_customer(const std::string& code);

}  // namespace desk::test
