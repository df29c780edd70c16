#include "db/connection.h"
#include "db/statement.h"
#include "masterdata/print_info_handlers.h"
#include "platform/controls.h"
#include "platform/gbk.h"
#include "platform/messages.h"

namespace desk {

void print_info_update_clicked()
{
    if (!connect_database())
        return;
    // Stored exactly as typed: line breaks and quotes kept, nothing trimmed.
    const std::string name = control_text("PrintInfoWindow", "编辑框_公司名称");
    const std::string address = control_text("PrintInfoWindow", "编辑框_公司地址");
    // A refused update (a name longer than its column, a lost connection) would otherwise
    // leave the user believing the header was stored.
    const bool stored = run_statement(gbk("UPDATE `打印信息` SET `公司名称` = '") + escape_text(name) +
                                      gbk("', `公司地址` = '") + escape_text(address) + "' WHERE `id` = 1");
    close_database();
    if (!stored)
        show_message(gbk("更新失败！"));
}

}  // namespace desk
