#include "notes/delivery_note_window.h"

#include "notes/delivery_note_handlers.h"
#include "platform/controls.h"
#include "platform/gbk.h"
#include "report/print_template.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QToolBar>

namespace desk {

namespace {

void bind_delivery_note_window(QWidget* window)
{
    if (auto* toolbar = window->findChild<QToolBar*>(QStringLiteral("工具条1")))
        QObject::connect(toolbar, &QToolBar::actionTriggered, toolbar, [toolbar](QAction* action) {
            delivery_note_toolbar_clicked(static_cast<int>(toolbar->actions().indexOf(action)));
        });

    auto* grid = window->findChild<QTableWidget*>(QStringLiteral("高级表格"));
    auto* menu = new QMenu(window);
    menu->setObjectName(QStringLiteral("菜单"));
    QObject::connect(menu->addAction(QStringLiteral("清空这行")), &QAction::triggered, menu,
                     [] { delivery_note_clear_line_item_selected(); });
    on_mouse_press(grid, Qt::RightButton, [] { delivery_note_grid_right_pressed(); });

    on_mouse_press(window->findChild<QLineEdit*>(QStringLiteral("编辑框_客户名称")), Qt::LeftButton,
                   [] { delivery_note_customer_name_pressed(); });

    // The date box starts at today; a date the user or a reopen sets rewrites the text box.
    if (auto* date_box = window->findChild<QDateEdit*>(QStringLiteral("日期框_送货日期"))) {
        date_box->setDate(QDate::currentDate());
        QObject::connect(date_box, &QDateEdit::dateChanged, date_box, [] { delivery_note_date_changed(); });
    }

    // Every print loads its layout from here.
    if (auto* template_box = window->findChild<QPlainTextEdit*>(QStringLiteral("编辑框_打印模板")))
        template_box->setPlainText(from_gbk(print_template()));
}

}  // namespace

const WindowDefinition delivery_note_window_definition{delivery_note_window, ":/forms/delivery_note_window.ui",
                                                       bind_delivery_note_window, delivery_note_window_created,
                                                       true};

}  // namespace desk
