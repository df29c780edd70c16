#include "app/program_state.h"
#include "db/connection.h"
#include "db/refusal_reason.h"
#include "db/statement.h"
#include "masterdata/print_info_handlers.h"
#include "masterdata/print_info_read_mark.h"
#include "platform/controls.h"
#include "platform/gbk.h"
#include "platform/messages.h"

namespace desk {

void print_info_update_clicked()
{
    // Boxes left empty by a failed read hold nothing of the header; writing them would wipe it.
    if (!print_info_was_read()) {
        show_message(gbk("未能读取打印信息，请关闭本窗口后重新打开！"));
        return;
    }
    if (!connect_database())
        return;
    // Stored exactly as typed: line breaks and quotes kept, nothing trimmed.
    const std::string name = control_text("PrintInfoWindow", "编辑框_公司名称");
    const std::string address = control_text("PrintInfoWindow", "编辑框_公司地址");
    // A refused update (a name longer than its column, a lost connection) would otherwise
    // leave the user believing the header was stored.
    const bool stored = run_statement(gbk("UPDATE `打印信息` SET `公司名称` = '") + escape_text(name) +
                                      gbk("', `公司地址` = '") + escape_text(address) + "' WHERE `id` = 1");
    const std::string reason = stored ? std::string() : refusal_reason(program_state().database_connection);
    close_database();
    if (!stored)
        show_message(gbk("更新失败！") + reason);
}

}  // namespace desk
