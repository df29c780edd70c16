#pragma once
#include <string>

namespace desk {

// Whether the open print-information window shows what it read from 打印信息. Each opening
// starts unread; an update may only write back texts that were read first, so a window that
// opened while the database was down never overwrites the firm's header with empty boxes.
void mark_print_info_read();
bool print_info_was_read();

// What the user reads when the window could not read the header (GBK).
std::string print_info_unread_message();

}  // namespace desk
