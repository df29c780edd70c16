#pragma once
#include <optional>
#include <string>

namespace desk {

// The customer window's type name, by which handlers find it and its controls.
inline constexpr char customer_window[] = "CustomerWindow";

// Event handlers of the customer window, bound in customer_window.cpp.
void customer_window_created();
void customer_query_all_clicked();
void customer_query_clicked();
void customer_add_clicked();
void customer_list_right_pressed();
void customer_delete_item_selected();
void customer_list_copy_cell(int column);  // bound to a click on a column header
void customer_list_double_clicked();

// The number of a customer's first note, "1800001".
const std::string& first_note_number();

// The customer's next note number on the open connection: the greatest number stored for the
// code, plus one, in plain digits; first_note_number() when none is stored; none when the
// read failed. GBK.
std::optional<std::string> next_note_number(const std::string& customer_code);

// The note number after the given one: "1800001" gives "1800002", exactly for any run of
// digits; another text is read as a number as far as it is one.
std::string note_number_after(const std::string& number);

}  // namespace desk
