// Adding and deleting a customer when the network cuts the statement that changes the table
// (its session at the server ending with the cut or living on), or when the server will not
// grant the session's lock, through a real TCP proxy in front of the real server: the desk
// says what the table holds.
#include "customer_window_fixture.h"

#include "tests/support/session_faults.h"
#include "tests/support/statement_cutting_proxy.h"

namespace desk::test {
namespace {

using Cut = StatementCuttingProxy::Cut;

struct Case {
    const char* what;
    const char* statement_start;  // UTF-8; the first statement that starts so is cut
    Cut cut;
    bool accept_after_cut;
    std::string message;
    std::string rows;  // customers in the table afterwards
};

const std::string add_unknown = "与服务器的连接中断，无法确认是否已添加！请稍后点击“查询全部”查看，确认没有再重新添加";
const std::string delete_unknown = "与服务器的连接中断，无法确认是否已删除！请稍后点击“查询全部”查看";
const FindingMessages add_messages{{"添加成功 刷新查看！"}, {"添加失败！"}, {add_unknown}};
const FindingMessages delete_messages{{"删除完毕请刷新显示！"}, {"删除失败！"}, {delete_unknown}};

class CustomerLostReply : public CustomerWindowTest {
protected:
    // Another desk's customer, and the same typed into the boxes for an add.
    void prepare_add()
    {
        database->execute("DELETE FROM 客户资料");
        add_customers({{"甲公司", "深圳", "王五", "0755", "C01"}});
        type("编辑框_客户名称", "甲公司");
        type("编辑框_客户地址", "深圳");
        type("编辑框_联系人", "王五");
        type("编辑框_联系电话", "0755");
        type("编辑框_客户代号", "C01");
        recorder.clear();
    }
    std::string added_rows() const
    {
        return database->value("SELECT COUNT(*) FROM 客户资料 WHERE 客户名称 = '甲公司' AND 客户代号 = 'C01'");
    }

    // One customer, listed and selected for a delete.
    void prepare_delete()
    {
        database->execute("DELETE FROM 客户资料");
        add_customers({{"甲公司", "深圳", "王五", "0755", "C01"}});
        press("按钮_查询全部");
        select_line(0);
        recorder.clear();
    }

    // Runs the action through a proxy that cuts the case's statement.
    void run_cut(const Case& c, void (*action)())
    {
        recorder.clear();
        StatementCuttingProxy proxy(gbk(c.statement_start), c.cut, c.accept_after_cut);
        ASSERT_TRUE(proxy.listening()) << "cannot listen on 127.0.0.4:3306";
        program_state().server_host = StatementCuttingProxy::host;
        action();
        database->sign_in();
        EXPECT_TRUE(proxy.cut());
    }
};

// Another desk has added the very same customer before: only the row this add made may count
// as ours, so its presence never turns a failed add into a success.
TEST_F(CustomerLostReply, AnAddWhoseStatementIsCutSaysWhatTheTableHolds)
{
    const Case cases[] = {
        {"the INSERT never reached the server", "INSERT INTO `客户资料`", Cut::request, true, "添加失败！", "1"},
        {"the INSERT ran, its answer was lost: nothing was committed", "INSERT INTO `客户资料`", Cut::reply, true,
         "添加失败！", "1"},
        {"the COMMIT never reached the server", "COMMIT", Cut::request, true, "添加失败！", "1"},
        {"the server committed, its answer was lost", "COMMIT", Cut::reply, true, "添加成功 刷新查看！", "2"},
        {"committed, and no new connection can be made to find out", "COMMIT", Cut::reply, false, add_unknown, "2"},
        {"not committed, and no new connection can be made to find out", "COMMIT", Cut::request, false, add_unknown,
         "1"},
        {"the INSERT was cut, and no new connection can be made", "INSERT INTO `客户资料`", Cut::reply, false,
         "添加失败！", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prepare_add();
        run_cut(c, customer_add_clicked);
        EXPECT_EQ(recorder.messages(), Messages{c.message});
        EXPECT_EQ(added_rows(), c.rows);
        EXPECT_EQ(gbk_to_utf8(control_text(customer_window, "编辑框_客户名称")), "甲公司");
    }
}

TEST_F(CustomerLostReply, ADeleteWhoseStatementIsCutSaysWhatTheTableHolds)
{
    const Case cases[] = {
        {"the DELETE never reached the server", "DELETE FROM `客户资料`", Cut::request, true, "删除失败！", "1"},
        {"the DELETE ran, its answer was lost", "DELETE FROM `客户资料`", Cut::reply, true, "删除完毕请刷新显示！", "0"},
        {"it ran, and no new connection can be made to find out", "DELETE FROM `客户资料`", Cut::reply, false,
         delete_unknown, "0"},
        {"it never ran, and no new connection can be made to find out", "DELETE FROM `客户资料`", Cut::request, false,
         delete_unknown, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prepare_delete();
        run_cut(c, customer_delete_item_selected);
        EXPECT_EQ(recorder.messages(), Messages{c.message});
        EXPECT_EQ(database->value("SELECT COUNT(*) FROM 客户资料"), c.rows);
    }
}

// The server has not yet noticed that the add's connection is gone: the desk waits for its
// session to end before it looks, and says it cannot tell when the session outlives the wait.
TEST_F(CustomerLostReply, AnAddWhoseSessionLivesOnIsSettledOnlyOnceTheSessionHasEnded)
{
    for (const LostSessionCase& c : lost_session_cases) {
        SCOPED_TRACE(c.what);
        prepare_add();
        {
            const LostSessionFault fault(*database, c, "COMMIT");
            customer_add_clicked();
        }
        EXPECT_EQ(recorder.messages(), add_messages[c.finding]);
        EXPECT_EQ(added_rows(), c.ran ? "2" : "1");
    }
}

TEST_F(CustomerLostReply, ADeleteWhoseSessionLivesOnIsSettledOnlyOnceTheSessionHasEnded)
{
    for (const LostSessionCase& c : lost_session_cases) {
        SCOPED_TRACE(c.what);
        prepare_delete();
        {
            const LostSessionFault fault(*database, c, gbk("DELETE FROM `客户资料`"));
            customer_delete_item_selected();
        }
        EXPECT_EQ(recorder.messages(), delete_messages[c.finding]);
        EXPECT_EQ(database->value("SELECT COUNT(*) FROM 客户资料"), c.ran ? "0" : "1");
    }
}

// Without the lock named after its session the change is made all the same; only its lost
// reply cannot be settled then.
TEST_F(CustomerLostReply, AnAddGoesAheadWhenItsSessionLockCannotBeHad)
{
    for (const SessionLockCase& c : session_lock_cases) {
        SCOPED_TRACE(c.what);
        prepare_add();
        {
            const SessionLockDenied denied(*database, c, "COMMIT");
            customer_add_clicked();
        }
        EXPECT_EQ(recorder.messages(), add_messages[c.finding]);
        EXPECT_EQ(added_rows(), c.ran ? "2" : "1");
    }
}

TEST_F(CustomerLostReply, ADeleteGoesAheadWhenItsSessionLockCannotBeHad)
{
    for (const SessionLockCase& c : session_lock_cases) {
        SCOPED_TRACE(c.what);
        prepare_delete();
        {
            const SessionLockDenied denied(*database, c, gbk("DELETE FROM `客户资料`"));
            customer_delete_item_selected();
        }
        EXPECT_EQ(recorder.messages(), delete_messages[c.finding]);
        EXPECT_EQ(database->value("SELECT COUNT(*) FROM 客户资料"), c.ran ? "0" : "1");
    }
}

}  // namespace
}  // namespace desk::test
