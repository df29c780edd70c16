#include "masterdata/customer_handlers.h"

#include "app/program_state.h"
#include "db/connection.h"
#include "db/lost_reply.h"
#include "db/refusal_reason.h"
#include "db/statement.h"
#include "platform/controls.h"
#include "platform/gbk.h"
#include "platform/messages.h"

#include <mysql.h>

namespace desk {

namespace {

std::string insert_statement()
{
    std::string statement = gbk("INSERT INTO `客户资料`(`客户名称`, `客户地址`, `联系人`, `联系电话`, `客户代号`) VALUES ('");
    bool first = true;
    for (const char* box : {"编辑框_客户名称", "编辑框_客户地址", "编辑框_联系人", "编辑框_联系电话", "编辑框_客户代号"}) {
        if (!first)
            statement += program_state().value_separator;
        first = false;
        statement += escape_text(control_text(customer_window, box));
    }
    statement += "')";
    return statement;
}

struct AddOutcome {
    Settled settled = Settled::not_done;
    std::string failure_reason;  // not_done: the field the server refused, when it named one (GBK)
};

// The row carries no key of its own that tells one add from another, so the INSERT runs in a
// transaction: its reply gives the row's id before anything is committed. A connection lost
// before the COMMIT leaves nothing (the server rolls back); one lost during the COMMIT is
// settled by that id, which no other desk's add can share.
AddOutcome add_customer()
{
    MYSQL* connection = program_state().database_connection;
    if (!run_statement("START TRANSACTION"))
        return {};
    if (!run_statement(insert_statement())) {
        AddOutcome failed{Settled::not_done, refusal_reason(connection)};
        run_statement("ROLLBACK");
        return failed;
    }
    const std::string id = std::to_string(mysql_insert_id(connection));
    const Settled settled = run_change("COMMIT", [&id](MYSQL* check) {
        return settled_by_count(check, gbk("SELECT COUNT(*) FROM `客户资料` WHERE `id` = ") + id, "1", "0");
    });
    if (settled == Settled::not_done)
        run_statement("ROLLBACK");
    return {settled};
}

}  // namespace

// Adds a customer from the five boxes, as typed; empty boxes give empty texts. The list is
// not refreshed; the typed texts stay in their boxes whatever happens.
void customer_add_clicked()
{
    if (!connect_database())
        return;
    const AddOutcome outcome = add_customer();
    close_database();
    switch (outcome.settled) {
    case Settled::done:
        show_message(gbk("添加成功 刷新查看！"));
        break;
    case Settled::not_done:
        // A refused INSERT (a value longer than its column, a dropped connection) is told too,
        // with the field to mend when the server names one.
        show_message(gbk("添加失败！") + outcome.failure_reason);
        break;
    case Settled::unknown:
        show_message(gbk("与服务器的连接中断，无法确认是否已添加！请稍后点击“查询全部”查看，确认没有再重新添加"));
        break;
    }
}

}  // namespace desk
