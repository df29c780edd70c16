#pragma once
// A list view read as the user sees it: the texts and titles its model shows.
#include <QAbstractItemModel>
#include <QTableView>

namespace desk::test {

inline int shown_line_count(const QTableView* list)
{
    return list && list->model() ? list->model()->rowCount() : 0;
}

inline int shown_column_count(const QTableView* list)
{
    return list && list->model() ? list->model()->columnCount() : 0;
}

inline QString shown_text(const QTableView* list, int line, int column)
{
    return list->model()->index(line, column).data().toString();
}

inline QString shown_title(const QTableView* list, int column)
{
    return list->model()->headerData(column, Qt::Horizontal).toString();
}

inline QRect shown_line_rect(const QTableView* list, int line)
{
    return list->visualRect(list->model()->index(line, 0));
}

inline void make_current_line(QTableView* list, int line)
{
    list->setCurrentIndex(list->model()->index(line, 0));
}

}  // namespace desk::test
