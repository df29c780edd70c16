// What every connection of the desk is: strict whatever the server's own mode, unusable once
// closed, and a server refusal turned into a reason that names the field.
#include "app/program_state.h"
#include "db/connection.h"
#include "db/refusal_reason.h"
#include "db/statement.h"
#include "platform/gbk.h"
#include "tests/support/database_test.h"

#include <gtest/gtest.h>

namespace desk {
namespace {

class Session : public test::DatabaseTest {};

// The test server runs with an empty global sql_mode (scripts/test.sh), as a careless server
// would: the session must be strict by the desk's own doing.
TEST_F(Session, IsStrictOnAServerThatIsNot)
{
    EXPECT_EQ(database->value("SELECT @@GLOBAL.sql_mode"), "")
        << "the test server should run non-strict, or this test proves nothing";
    ASSERT_TRUE(connect_database());
    ASSERT_TRUE(run_statement("SELECT @@SESSION.sql_mode"));
    EXPECT_NE(store_result().field(0).find("STRICT_ALL_TABLES"), std::string::npos);
    // A value one character too long is refused, not cut.
    EXPECT_FALSE(run_statement(gbk("INSERT INTO `客户资料`(`联系人`) VALUES ('") + std::string(51, 'x') + "')"));
    close_database();
    EXPECT_EQ(database->value("SELECT COUNT(*) FROM 客户资料"), "0");
}

TEST_F(Session, ARefusedValueIsExplainedByItsField)
{
    const struct Case {
        std::string statement, reason;  // GBK, UTF-8
    } cases[] = {
        {gbk("INSERT INTO `客户资料`(`联系电话`) VALUES ('") + std::string(51, '8') + "')",
         "“联系电话”太长，请缩短后再试。"},
        {gbk("UPDATE `打印信息` SET `公司名称` = '") + std::string(256, 'x') + "' WHERE id = 1",
         "“公司名称”太长，请缩短后再试。"},
        // 存货编号 is titled 物料代号 in the grid, where the user types it.
        {gbk("INSERT INTO `打印送货单`(`存货编号`) VALUES ('") + std::string(101, 'm') + "')",
         "“物料代号”太长，请缩短后再试。"},
        // 80 is no GBK character: glibc's "€", refused by the database.
        {gbk("INSERT INTO `客户资料`(`客户名称`) VALUES ('") + "\x80" "1')", "“客户名称”中有数据库无法保存的字符。"},
        // Errors that no field causes add nothing.
        {gbk("INSERT INTO `客户资料`(`没有的列`) VALUES ('x')"), ""},
        {"SELEKT 1", ""},
    };
    ASSERT_TRUE(connect_database());
    for (const Case& c : cases) {
        SCOPED_TRACE(gbk_to_utf8(c.statement));
        EXPECT_FALSE(run_statement(c.statement));
        EXPECT_EQ(gbk_to_utf8(refusal_reason(program_state().database_connection)), c.reason);
    }
    EXPECT_TRUE(run_statement("SELECT 1"));
    EXPECT_EQ(refusal_reason(program_state().database_connection), "");
    close_database();
}

// After close_database nothing can reach the freed connection: every routine that works on
// database_connection refuses, and nothing is escaped without the connection's character set.
TEST_F(Session, AClosedConnectionCannotBeUsed)
{
    ASSERT_TRUE(connect_database());
    close_database();
    EXPECT_EQ(program_state().database_connection, nullptr);
    EXPECT_EQ(escape_text(gbk("乗'")), "");
    EXPECT_EQ(string_literal("x"), "''");
    EXPECT_FALSE(run_statement("SELECT 1"));
    EXPECT_EQ(store_result().row_count(), 0u);
    EXPECT_EQ(last_error_number(), 0u);
    EXPECT_EQ(refusal_reason(program_state().database_connection), "");
    close_database();  // a second close does nothing
    EXPECT_TRUE(recorder.messages().empty());
}

}  // namespace
}  // namespace desk
