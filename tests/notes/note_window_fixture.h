#pragma once
// Opens the real delivery-note window for a test and takes it down again.
#include "app/program_state.h"
#include "notes/delivery_note_handlers.h"
#include "notes/delivery_note_window.h"
#include "notes/line_grid.h"
#include "platform/controls.h"
#include "platform/gbk.h"
#include "platform/windows.h"
#include "tests/support/window_cleanup.h"

#include <QAction>
#include <QApplication>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <string>

namespace desk::test {

inline QWidget* open_delivery_note_window()
{
    return open_window(delivery_note_window_definition);
}

inline QTableWidget* grid()
{
    return line_grid();
}

// What the user sees in a cell or box, UTF-8 for readable assertions.
inline std::string cell(int row, int column)
{
    return gbk_to_utf8(grid_cell_text(grid(), row, column));
}

inline void type_cell(int row, int column, const std::string& utf8)
{
    set_grid_cell_text(grid(), row, column, gbk(utf8));
}

inline std::string box(const char* name)
{
    return gbk_to_utf8(control_text(delivery_note_window, name));
}

inline void type_box(const char* name, const std::string& utf8)
{
    set_control_text(delivery_note_window, name, gbk(utf8));
}

// Clicks the toolbar button with that caption, as the user does.
inline void click_toolbar(const char* caption)
{
    auto* toolbar = control_as<QToolBar>(delivery_note_window, "工具条1");
    for (QAction* action : toolbar->actions())
        if (action->text() == QString::fromUtf8(caption))
            QTest::mouseClick(toolbar->widgetForAction(action), Qt::LeftButton);
}

}  // namespace desk::test
