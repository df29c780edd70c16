#pragma once
#include <string>

class QTableView;

namespace desk {

class ListModel;

// A form's report-style list view: a QTableView over a ListModel that holds its lines. The
// column titles are the form's, its list's "columnTitles". Every operation takes a null list
// as a list without lines.
ListModel* install_list_model(QTableView* list);
ListModel* list_model(const QTableView* list);

void clear_list(QTableView* list);
int list_line_count(const QTableView* list);
// The selected line's index, -1 for none.
int selected_list_line(const QTableView* list);
// The text of a line's column, GBK; empty when there is no such line or column.
std::string list_text(const QTableView* list, int line, int column);

}  // namespace desk
