// What reaches the server, read from its general log: every connection makes its session
// strict and sends "set names GBK" first, and a search column that names no column of the
// table sends no statement, where a search that fails on the server does send its statement.
#include "masterdata/customer_handlers.h"
#include "masterdata/customer_window.h"
#include "notes/note_search_handlers.h"
#include "notes/note_search_window.h"
#include "platform/controls.h"
#include "platform/gbk.h"
#include "platform/windows.h"
#include "tests/support/database_test.h"
#include "tests/support/server_watch.h"
#include "tests/support/window_cleanup.h"

#include <QString>
#include <gtest/gtest.h>

namespace desk::test {
namespace {

bool is_select(const std::string& statement)
{
    return QString::fromStdString(statement).trimmed().startsWith(QStringLiteral("select"), Qt::CaseInsensitive);
}

struct Search {
    const char* window;
    const WindowDefinition* definition;
    void (*click)();
    const char* table;
    const char* column;     // the column box's text
    bool names_a_column;    // whether it names a column of the table
};

const Search kSearches[] = {
    {"NoteSearchWindow", &note_search_window_definition, note_search_query_clicked, "打印送货单", "送货单号", true},
    {"NoteSearchWindow", &note_search_window_definition, note_search_query_clicked, "打印送货单", "存货编码", false},
    {"NoteSearchWindow", &note_search_window_definition, note_search_query_clicked, "打印送货单", "物料代号", false},
    {"CustomerWindow", &customer_window_definition, customer_query_clicked, "客户资料", "客户名称", true},
    {"CustomerWindow", &customer_window_definition, customer_query_clicked, "客户资料", "联系方式", false},
    {"CustomerWindow", &customer_window_definition, customer_query_clicked, "客户资料", "存货编码", false},
};

class StatementsSent : public DatabaseTest {
protected:
    void TearDown() override { close_all_windows(); }
};

TEST_F(StatementsSent, ASearchSendsItsSelectOnlyForAColumnOfTheTableEvenWhenTheSelectFails)
{
    for (bool table_exists : {true, false}) {
        if (!table_exists)
            database->execute("DROP TABLE 打印送货单, 客户资料");
        for (const Search& search : kSearches) {
            SCOPED_TRACE(std::string(search.window) + " column " + search.column + (table_exists ? "" : ", table gone"));
            open_window(*search.definition);
            set_control_text(search.window, "组合框_查询", gbk(search.column));
            set_control_text(search.window, "编辑框_查询", "1");
            ServerWatch watch(*database);
            search.click();
            close_all_windows();

            const auto sessions = watch.sessions();
            ASSERT_EQ(sessions.size(), 1u);
            std::vector<std::string> selects;
            for (const std::string& s : sessions[0].statements())
                if (is_select(s))
                    selects.push_back(s);
            if (!search.names_a_column) {
                EXPECT_TRUE(selects.empty()) << selects.front();
                continue;
            }
            ASSERT_EQ(selects.size(), 1u);
            const std::string head = std::string("select * from ") + search.table + " where ";
            EXPECT_EQ(selects[0].rfind(head, 0), 0u) << selects[0];
            EXPECT_NE(selects[0].find(search.column), std::string::npos) << selects[0];
            EXPECT_NE(selects[0].find(" like '%1%'"), std::string::npos) << selects[0];
        }
    }
}

// The strict session is the connection's own first command (a session that cannot be made
// strict is no connection); "set names GBK" follows before any statement of the action.
TEST_F(StatementsSent, EveryConnectionBeginsWithTheStrictSessionAndSetNamesGbk)
{
    open_window(customer_window_definition);
    ServerWatch watch(*database);
    customer_query_all_clicked();
    set_control_text("CustomerWindow", "编辑框_客户名称", gbk("乙"));
    customer_add_clicked();
    customer_query_all_clicked();

    const auto sessions = watch.sessions();
    ASSERT_EQ(sessions.size(), 3u);
    for (const ServerSession& session : sessions) {
        const auto statements = session.statements();
        ASSERT_GE(statements.size(), 3u) << "connection " << session.thread_id;
        EXPECT_EQ(statements[0], "SET SESSION sql_mode = 'STRICT_ALL_TABLES,NO_ENGINE_SUBSTITUTION'")
            << "connection " << session.thread_id;
        EXPECT_EQ(statements[1], "set names GBK") << "connection " << session.thread_id;
    }
}

}  // namespace
}  // namespace desk::test
