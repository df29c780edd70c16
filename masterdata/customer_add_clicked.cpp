#include "masterdata/customer_handlers.h"

#include "app/program_state.h"
#include "db/connection.h"
#include "db/refusal_reason.h"
#include "db/statement.h"
#include "platform/controls.h"
#include "platform/gbk.h"
#include "platform/messages.h"

namespace desk {

// Adds a customer from the five boxes, as typed; empty boxes give empty texts. The list is
// not refreshed.
void customer_add_clicked()
{
    if (!connect_database())
        return;
    std::string statement = gbk("INSERT INTO `客户资料`(`客户名称`, `客户地址`, `联系人`, `联系电话`, `客户代号`) VALUES ('");
    bool first = true;
    for (const char* box : {"编辑框_客户名称", "编辑框_客户地址", "编辑框_联系人", "编辑框_联系电话", "编辑框_客户代号"}) {
        if (!first)
            statement += program_state().value_separator;
        first = false;
        statement += escape_text(control_text(customer_window, box));
    }
    statement += "')";
    const bool added = run_statement(statement);
    const std::string reason = added ? std::string() : refusal_reason(program_state().database_connection);
    close_database();
    // A refused INSERT (a value longer than its column, a dropped connection) is told too, with
    // the field to mend when the server names one; the typed texts stay in their boxes.
    show_message(added ? gbk("添加成功 刷新查看！") : gbk("添加失败！") + reason);
}

}  // namespace desk
