#pragma once

namespace desk {

// Created: nothing; the window shows its menu bar only.
void main_window_created();

// The handlers of MainWindow's menu; each opens its working window modally and returns when
// that window has gone.
void main_print_info_item_selected();     // 基本资料 / 基本信息
void main_customer_item_selected();       // 基本资料 / 设置客户资料
void main_delivery_note_item_selected();  // 单据打印 / 送货单

}  // namespace desk
