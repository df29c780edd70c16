#include "masterdata/customer_handlers.h"

#include "app/program_state.h"
#include "db/connection.h"
#include "db/lost_reply.h"
#include "db/statement.h"
#include "masterdata/customer_list_view.h"
#include "platform/gbk.h"
#include "platform/messages.h"

#include <mysql.h>

namespace desk {

namespace {

std::string id_condition(MYSQL* connection, const std::string& id)
{
    return gbk(" FROM `客户资料` WHERE `id`=") + string_literal(connection, id);
}

}  // namespace

// Deletes the selected customer by its id (column 6); one the server refuses is told as a
// failure.
void customer_delete_item_selected()
{
    if (selected_customer_line() < 0)
        return;
    if (!connect_database())
        return;
    const std::string id = selected_customer_text(6);
    // A DELETE that runs but finds the row gone already still counts as done; one whose reply
    // was lost is judged by whether the row is there once the lost session has ended.
    const Settled outcome =
        run_change(gbk("DELETE") + id_condition(program_state().database_connection, id), [&id](MYSQL* check) {
            return settled_by_count(check, gbk("SELECT COUNT(*)") + id_condition(check, id), "0", "1");
        });
    close_database();
    switch (outcome) {
    case Settled::done:
        show_message(gbk("删除完毕请刷新显示！"));
        break;
    case Settled::not_done:
        show_message(gbk("删除失败！"));
        break;
    case Settled::unknown:
        show_message(gbk("与服务器的连接中断，无法确认是否已删除！请稍后点击“查询全部”查看"));
        break;
    }
}

}  // namespace desk
