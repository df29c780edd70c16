/*
 * Defines the search window. When its form is loaded, the binder gives the list view its model and
 * column widths, sets the combo box's starting text, and wires the double-click and both query
 * buttons to their handlers. The definition joins the form resource, this binder and the creation
 * handler.
 */
#include "notes/note_search_window.h"

#include "notes/note_search_handlers.h"
#include "notes/reopen_note.h"
#include "platform/list_view.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableView>
#include <iterator>

namespace desk {

namespace {

constexpr int list_column_widths[] = {50, 80, 100, 80, 80, 50, 80, 80, 80, 50, 50, 50, 50, 50, 50};

QWidget* child(QWidget* window, const char* name)
{
    // Null when no child has that name, so each binding below is skipped rather than failing.
    return window->findChild<QWidget*>(QString::fromUtf8(name));
}

void bind_note_search_window(QWidget* window)
{
    if (auto* list = qobject_cast<QTableView*>(child(window, "超级列表框"))) {
        install_list_model(list);
        // The columns take the table's widths in order, one width per column.
        for (int c = 0; c < static_cast<int>(std::size(list_column_widths)); ++c)
            list->setColumnWidth(c, list_column_widths[c]);
        QObject::connect(list, &QTableView::doubleClicked, list, [] { note_search_list_double_clicked(); });
    }
    // The box opens on a text that is not one of its entries.
    if (auto* box = qobject_cast<QComboBox*>(child(window, "组合框_查询")))
        box->setEditText(QStringLiteral("存货编码"));
    if (auto* button = qobject_cast<QPushButton*>(child(window, "按钮_查询")))
        QObject::connect(button, &QPushButton::clicked, button, [] { note_search_query_clicked(); });
    if (auto* button = qobject_cast<QPushButton*>(child(window, "按钮_查询全部")))
        QObject::connect(button, &QPushButton::clicked, button, [] { note_search_query_all_clicked(); });
}

}  // namespace

const WindowDefinition note_search_window_definition = {
    "NoteSearchWindow", ":/forms/note_search_window.ui", bind_note_search_window, note_search_window_created, false,
};

}  // namespace desk
