#pragma once
#include "db/column_lists.h"
#include "db/result_set.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

class QTableView;
class QWidget;

namespace desk {

// Appends one list line per row of the result, from its current row on, column k showing
// the field named by entry k of the column list. Neither empties, numbers, hides nor shows.
void fill_list_from_result(QTableView* list, const ColumnList& columns, ResultSet& result);

// On the open connection: runs the SELECT, appends its rows with the column list and numbers
// the lines. Gives the result's row count; an empty statement sends nothing and counts as no
// rows. A statement the server refuses, or ends before its last row, appends no line and gives
// none: a failed read is never a count.
std::optional<std::size_t> fill_list_from_statement(QTableView* list, const ColumnList& columns,
                                                    const std::string& statement);

// Tells the user that a list's SELECT failed, so an emptied list is never taken for an answer.
void tell_list_query_failed();

// Writes "1", "2", ... into column 0 of the list's lines, top to bottom.
void number_list_lines(QTableView* list);

// The frame every list handler runs in: the list hidden from the first step to the last and
// visible again on every path out, whatever the body does.
void with_list_hidden(QWidget* list, const std::function<void()>& body);

}  // namespace desk
