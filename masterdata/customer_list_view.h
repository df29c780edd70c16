#pragma once
#include <string>

class QTableView;

namespace desk {

// The customer list 超级列表框 of the open customer window, or null.
QTableView* customer_list();

// The selected line's index, -1 for none.
int selected_customer_line();

// The text of the selected line in that column, GBK; empty when nothing is selected.
std::string selected_customer_text(int column);

}  // namespace desk
