#include "notes/delivery_note_handlers.h"

#include "app/program_state.h"
#include "notes/delivery_date_text.h"
#include "platform/controls.h"
#include "platform/windows.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTableWidget>
#include <QWindow>

namespace desk {

namespace {

// Maximised now, before the grid is sized: the platform may apply the state later (or, with
// no window manager, never), so the window takes its screen's free area itself as well.
void maximise(QWidget* window)
{
    window->setWindowState(window->windowState() | Qt::WindowMaximized);
    window->show();
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    if (window->width() != area.width() || window->height() != area.height()) {
        window->setGeometry(area);
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
    }
}

}  // namespace

void delivery_note_window_created()
{
    QWidget* window = find_window(delivery_note_window);
    if (!window)
        return;
    maximise(window);
    reset_line_grid();
    set_control_text(delivery_note_window, "编辑框_送货日期", delivery_date_text());
    set_control_text(delivery_note_window, "编辑框_制表人", program_state().operator_account);
    if (auto* grid = control_as<QTableWidget>(delivery_note_window, "高级表格"))
        grid->resize(window->width() - 72, grid->height());
}

}  // namespace desk
