#include "masterdata/customer_handlers.h"

#include "db/connection.h"
#include "masterdata/customer_list_view.h"
#include "platform/controls.h"
#include "platform/gbk.h"
#include "platform/messages.h"
#include "platform/windows.h"

namespace desk {

namespace {
constexpr char note_window[] = "DeliveryNoteWindow";
}

// Picks the selected customer into the open delivery note with its next note number, then
// closes the customer window. Opened from the main menu, with no note open, it does nothing.
void customer_list_double_clicked()
{
    if (selected_customer_line() < 0)
        return;
    if (!find_window(note_window))
        return;
    const std::string code = selected_customer_text(5);
    set_control_text(note_window, "编辑框_客户地址", selected_customer_text(2));
    set_control_text(note_window, "编辑框_客户名称", selected_customer_text(1));
    set_control_text(note_window, "编辑框_客户代号", code);
    if (!connect_database())
        return;
    const std::optional<std::string> number = next_note_number(code);
    close_database();
    // Without the stored numbers the pick stops as on a failed connect: the customer is
    // written, the number box keeps its text and the customer window stays open.
    if (!number) {
        show_message(gbk("未能读取该客户的送货单号，请重新选择！"));
        return;
    }
    set_control_text(note_window, "编辑框_送货单号", *number);
    destroy_window(customer_window);
}

}  // namespace desk
