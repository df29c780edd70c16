#pragma once

namespace desk {

// The delivery-note window's type name, by which handlers find it and its controls.
inline constexpr char delivery_note_window[] = "DeliveryNoteWindow";

// Event handlers of the delivery-note window, bound in delivery_note_window.cpp.
void delivery_note_window_created();
void delivery_note_toolbar_clicked(int button_index);  // 0 新增, 1 打开, 2 保存, 3 打印
void delivery_note_grid_right_pressed();
void delivery_note_clear_line_item_selected();
void delivery_note_customer_name_pressed();
void delivery_note_date_changed();

// Empties the line grid and writes its titles and line numbers again; counts stay 9 x 7.
void reset_line_grid();

// Back to an empty note: customer, address, number and code emptied, the grid reset; unit,
// preparer and date stay.
void new_delivery_note();

}  // namespace desk
