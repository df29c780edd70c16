#include "masterdata/customer_handlers.h"

#include "db/connection.h"
#include "db/statement.h"
#include "masterdata/customer_list_view.h"
#include "platform/gbk.h"
#include "platform/messages.h"

namespace desk {

// Deletes the selected customer by its id (column 6). A DELETE that runs but finds the row
// gone already still counts as done; one the server refuses is told as a failure.
void customer_delete_item_selected()
{
    if (selected_customer_line() < 0)
        return;
    if (!connect_database())
        return;
    const std::string id = selected_customer_text(6);
    const bool ran = run_statement(gbk("DELETE FROM `客户资料` WHERE `id`=") + string_literal(id));
    close_database();
    show_message(gbk(ran ? "删除完毕请刷新显示！" : "删除失败！"));
}

}  // namespace desk
