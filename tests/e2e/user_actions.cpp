/*
 * Simulates a user acting in the running program for the end-to-end flows: signing in, choosing
 * menu items, typing, editing grid cells, clicking buttons and picking list lines. The actions go
 * through QTest mouse and key events or input method events, so the program's own handlers run as
 * for a real user. Controls are found by window type and control name. In most actions a missing
 * control records a non-fatal failure and returns, so the flow carries on until the guard or the
 * later checks end it.
 */
#include "tests/e2e/user_actions.h"

#include "tests/e2e/e2e_support.h"

#include "platform/controls.h"
#include "platform/windows.h"
#include "tests/support/list_view_reading.h"

#include <QAction>
#include <QApplication>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>
#include <QTableView>
#include <gtest/gtest.h>

namespace desk::test {

ProgramDriver::Step sign_in_step(const E2eWorld& world)
{
    // Acts once the login window is the one worked in and its browser shows text, meaning the page
    // has arrived.
    return {[] {
                auto* browser = control_as<QTextBrowser>("LoginWindow", "超文本浏览框1");
                return working_in("LoginWindow") && browser && !browser->toPlainText().isEmpty();
            },
            [&world] {
                click_and_type(control("LoginWindow", "编辑框_账号"), world.account);
                click_and_type(control("LoginWindow", "编辑框_密码"), world.password);
                QTest::mouseClick(control("LoginWindow", "透明标签_登陆"), Qt::LeftButton);
            }};
}

void choose_menu_item(const char* menu_name, const char* item_name)
{
    QWidget* main = find_window("MainWindow");
    auto* bar = main ? main->findChild<QMenuBar*>() : nullptr;
    auto* menu = main ? main->findChild<QMenu*>(QString::fromUtf8(menu_name)) : nullptr;
    auto* item = main ? main->findChild<QAction*>(QString::fromUtf8(item_name)) : nullptr;
    if (!bar || !menu || !item) {
        ADD_FAILURE() << "no menu " << menu_name << " with item " << item_name;
        return;
    }
    // The menu title is clicked on the bar, and the item is clicked only once the menu is visible;
    // a click before it shows would land on nothing.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 10000)) {
        ADD_FAILURE() << "the menu " << menu_name << " did not open";
        return;
    }
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

void type_text(QWidget* widget, const std::string& utf8)
{
    const QString text = QString::fromStdString(utf8);
    QString run;  // characters waiting for the input method's commit
    const auto commit = [&] {
        if (run.isEmpty())
            return;
        QInputMethodEvent event;
        event.setCommitString(run);
        QApplication::sendEvent(widget, &event);
        run.clear();
    };
    // Printable ASCII (0x20 to 0x7e) is sent as key clicks and a newline as Return. Every other
    // character is gathered and sent as one input method commit. Each pending run is committed
    // before the next key, so the order is kept. For example, "M3×8" sends M and 3 as keys, × as a
    // commit, then 8 as a key.
    for (const QChar c : text) {
        if (c == QLatin1Char('\n')) {
            commit();
            QTest::keyClick(widget, Qt::Key_Return);
        } else if (c.unicode() >= 0x20 && c.unicode() < 0x7f) {
            commit();
            QTest::keyClick(widget, c.toLatin1());
        } else {
            run += c;
        }
    }
    commit();
}

void click_and_type(QWidget* widget, const std::string& utf8)
{
    if (!widget) {
        ADD_FAILURE() << "nothing to type " << utf8 << " into";
        return;
    }
    // The click gives the widget the focus before typing.
    QTest::mouseClick(widget, Qt::LeftButton);
    type_text(widget, utf8);
}

// A user's click in a window makes it the active one through the window manager; under Xvfb
// there is none, and the X server may move the focus away (a window closed elsewhere), so an
// editor would open without the keyboard focus. The window is activated as a manager would.
void activate_window_of(QWidget* widget)
{
    QWidget* window = widget->window();
    if (window->isActiveWindow())
        return;
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window, 5000);
}

void type_into_cell(QTableWidget* grid, int row, int column, const std::string& utf8)
{
    activate_window_of(grid);
    const QPoint centre = grid->visualRect(grid->model()->index(row, column)).center();
    // The single click selects the cell, and the double click at the same centre opens its editor.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre);
    QWidget* editor = nullptr;
    // The editor counts as open when the focus sits on a widget inside the grid other than the
    // grid itself; this waits up to 2 seconds.
    const bool opened = QTest::qWaitFor(
        [&] {
            editor = QApplication::focusWidget();
            return editor && editor != grid && grid->isAncestorOf(editor);
        },
        2000);
    if (!opened) {
        ADD_FAILURE() << "no editor opened on cell " << row << "," << column
                      << (grid->window()->isActiveWindow() ? "" : " (its window is not the active one)");
        return;
    }
    type_text(editor, utf8);
    // Return commits through a queued call; the user's next click comes after it has run.
    QPointer<QWidget> open_editor(editor);
    QTest::keyClick(editor, Qt::Key_Return);
    // The QPointer turns null once the editor is deleted, which marks the commit as done.
    if (!QTest::qWaitFor([&] { return !open_editor; }, 10000))
        ADD_FAILURE() << "the editor of cell " << row << "," << column << " stayed open";
}

void double_click_line(QTableView* list, int line)
{
    // line must lie in 0 to the shown line count - 1.
    if (line < 0 || line >= shown_line_count(list)) {
        ADD_FAILURE() << "no list line " << line;
        return;
    }
    const QPoint centre = shown_line_rect(list, line).center();
    // Held through a QPointer because the double click may close the window and delete the
    // viewport.
    QPointer<QWidget> viewport = list->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, centre);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, centre);
    if (viewport && viewport->isVisible())  // a pick closes the window on the second press
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, centre);
}

bool working_in(const char* type_name)
{
    QWidget* w = find_window(type_name);
    QWidget* modal = QApplication::activeModalWidget();
    // True only for an existing, visible window when no modal widget is active, or when that
    // window is the modal one. A message box over the window therefore holds back every step that
    // waits on it.
    if (!w || !w->isVisible())
        return false;
    return !modal || modal == w;
}

void click_button(const char* window_type, const char* button)
{
    auto* b = control_as<QPushButton>(window_type, button);
    if (!b) {
        ADD_FAILURE() << "no button " << button << " in " << window_type;
        return;
    }
    QTest::mouseClick(b, Qt::LeftButton);
}

void click_note_toolbar(const char* caption)
{
    auto* toolbar = control_as<QToolBar>("DeliveryNoteWindow", "工具条1");
    // Buttons are matched by their action's caption. A missing toolbar gives an empty list, so the
    // failure below is recorded.
    for (QAction* action : toolbar ? toolbar->actions() : QList<QAction*>())
        if (action->text() == QString::fromUtf8(caption)) {
            QTest::mouseClick(toolbar->widgetForAction(action), Qt::LeftButton);
            return;
        }
    ADD_FAILURE() << "no toolbar button " << caption;
}

void pick_customer(const std::string& code)
{
    // All customers are listed first, so the code is found whatever an earlier search showed.
    click_button("CustomerWindow", "按钮_查询全部");
    auto* list = control_as<QTableView>("CustomerWindow", "超级列表框");
    // Column 5 of each shown line is compared with the code; the first match is double-clicked.
    for (int i = 0; i < shown_line_count(list); ++i)
        if (shown_text(list, i, 5).toStdString() == code) {
            double_click_line(list, i);
            return;
        }
    ADD_FAILURE() << "no customer " << code << " listed";
}

}  // namespace desk::test
