#include "masterdata/customer_window.h"

#include "masterdata/customer_handlers.h"
#include "platform/controls.h"
#include "platform/list_view.h"

#include <QComboBox>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>

namespace desk {

namespace {

// A right press selects the line under the mouse first, as a list view of the desktop does,
// so "删除信息" acts on the line the user pointed at.
class SelectOnRightPress : public QObject {
public:
    explicit SelectOnRightPress(QTableView* list) : QObject(list), list_(list) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* press = static_cast<QMouseEvent*>(event);
            if (press->button() == Qt::RightButton)
                if (const QModelIndex line = list_->indexAt(press->position().toPoint()); line.isValid())
                    list_->setCurrentIndex(line);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QTableView* list_;
};

void bind_list(QWidget* window, QTableView* list)
{
    install_list_model(list);
    // The form's widths, the last column's included: it does not stretch to the list's edge.
    list->horizontalHeader()->setStretchLastSection(false);
    const int widths[] = {50, 80, 80, 50, 80, 80, 50};
    for (int c = 0; c < static_cast<int>(std::size(widths)); ++c)
        list->setColumnWidth(c, widths[c]);
    list->horizontalHeader()->setSectionsClickable(true);
    QObject::connect(list->horizontalHeader(), &QHeaderView::sectionClicked, list,
                     [](int column) { customer_list_copy_cell(column); });
    QObject::connect(list, &QTableView::doubleClicked, list, [] { customer_list_double_clicked(); });

    auto* menu = new QMenu(window);
    menu->setObjectName(QStringLiteral("菜单"));
    QObject::connect(menu->addAction(QStringLiteral("删除信息")), &QAction::triggered, menu,
                     [] { customer_delete_item_selected(); });
    // The handler's filter goes first, so the selecting filter (installed after it) runs
    // before it.
    on_mouse_press(list, Qt::RightButton, [] { customer_list_right_pressed(); });
    list->viewport()->installEventFilter(new SelectOnRightPress(list));
}

void bind_button(QWidget* window, const char* name, void (*handler)())
{
    if (auto* button = window->findChild<QPushButton*>(QString::fromUtf8(name)))
        QObject::connect(button, &QPushButton::clicked, button, [handler] { handler(); });
}

void bind_customer_window(QWidget* window)
{
    if (auto* list = window->findChild<QTableView*>(QStringLiteral("超级列表框")))
        bind_list(window, list);
    bind_button(window, "按钮_查询", customer_query_clicked);
    bind_button(window, "按钮_查询全部", customer_query_all_clicked);
    bind_button(window, "按钮_新增", customer_add_clicked);
    // The column box opens on a text of its own that names no column.
    if (auto* combo = window->findChild<QComboBox*>(QStringLiteral("组合框_查询")))
        combo->setEditText(QStringLiteral("存货编码"));
}

}  // namespace

const WindowDefinition customer_window_definition{customer_window, ":/forms/customer_window.ui", bind_customer_window,
                                                  customer_window_created, false};

}  // namespace desk
