#include "app/program_state.h"
#include "db/connection.h"
#include "db/lost_reply.h"
#include "db/refusal_reason.h"
#include "db/select_rows.h"
#include "db/statement.h"
#include "masterdata/print_info_handlers.h"
#include "masterdata/print_info_read_mark.h"
#include "platform/controls.h"
#include "platform/gbk.h"
#include "platform/messages.h"

#include <mysql.h>

namespace desk {

namespace {

// An update whose reply was lost is judged by what the row of id 1 holds once the lost session
// has ended: the typed texts, byte for byte, or something else. With no such row an update
// changes nothing either way.
Settled header_holds(MYSQL* check, const std::string& name, const std::string& address)
{
    const std::optional<ResultSet> row = select_rows(check, gbk("SELECT `公司名称`, `公司地址` FROM `打印信息` WHERE `id` = 1"));
    if (!row)
        return Settled::unknown;
    if (!row->has_row())
        return Settled::done;
    return row->field(0) == name && row->field(1) == address ? Settled::done : Settled::not_done;
}

}  // namespace

void print_info_update_clicked()
{
    // Boxes left empty by a failed read hold nothing of the header; writing them would wipe it.
    if (!print_info_was_read()) {
        show_message(print_info_unread_message());
        return;
    }
    if (!connect_database())
        return;
    // Stored exactly as typed: line breaks and quotes kept, nothing trimmed.
    const std::string name = control_text("PrintInfoWindow", "编辑框_公司名称");
    const std::string address = control_text("PrintInfoWindow", "编辑框_公司地址");
    const Settled outcome = run_change(gbk("UPDATE `打印信息` SET `公司名称` = '") + escape_text(name) +
                                           gbk("', `公司地址` = '") + escape_text(address) + "' WHERE `id` = 1",
                                       [&](MYSQL* check) { return header_holds(check, name, address); });
    const std::string reason =
        outcome == Settled::not_done ? refusal_reason(program_state().database_connection) : std::string();
    close_database();
    // A refused update (a name longer than its column, a lost connection) would otherwise
    // leave the user believing the header was stored.
    if (outcome == Settled::not_done)
        show_message(gbk("更新失败！") + reason);
    else if (outcome == Settled::unknown)
        show_message(gbk("与服务器的连接中断，无法确认是否已更新！请关闭本窗口后重新打开查看"));
}

}  // namespace desk
