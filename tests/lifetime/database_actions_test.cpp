// Every handler that touches the database opens one connection of its own, sends "set names
// GBK" first and has closed it when it returns: when its statements succeed, when they fail,
// and when the connection is refused. Watched from the server's side.
#include "masterdata/customer_handlers.h"
#include "masterdata/customer_window.h"
#include "masterdata/print_info_handlers.h"
#include "masterdata/print_info_window.h"
#include "notes/note_search_handlers.h"
#include "notes/note_search_window.h"
#include "notes/reopen_note.h"
#include "report/class_registry.h"
#include "tests/notes/note_window_fixture.h"
#include "tests/report/preview_catcher.h"
#include "tests/support/database_test.h"
#include "tests/support/server_watch.h"

#include "tests/support/list_view_reading.h"

#include <QTableView>
#include <gtest/gtest.h>

namespace desk::test {
namespace {

void select_first_line(const char* window)
{
    auto* list = control_as<QTableView>(window, "超级列表框");
    ASSERT_GT(shown_line_count(list), 0) << window;
    make_current_line(list, 0);
}

// Opens the delivery note window and fills the note number, the customer code and one grid cell,
// so that save and print have a note with a line to work on.
void open_note_with_a_line()
{
    open_delivery_note_window();
    type_box("编辑框_送货单号", "1800001");
    type_box("编辑框_客户代号", "C01");
    type_cell(1, 1, "XS1");
}

// Uses the same note number, 1800001, that open_note_with_a_line types, so save_duplicate meets a
// stored note; it also gives reopen's search a note to list.
void store_note(const TestDatabase& db)
{
    db.execute("INSERT INTO 打印送货单(送货单号, 客户代号, 销售单号, 客户名称) VALUES ('1800001', 'C01', 'XS1', '甲')");
}

// Customer code C01 matches the code typed into the note; this row is what customer_delete and
// customer_pick select.
void store_customer(const TestDatabase& db)
{
    db.execute("INSERT INTO 客户资料(客户名称, 客户地址, 联系人, 联系电话, 客户代号) VALUES ('客甲', '址', '人', '1', 'C01')");
}

// One user action: what must be there before it, and the action itself.
struct Action {
    // Also names the test instance and is what PrintTo shows.
    const char* name;
    // Runs before the server is changed and before the watch starts, so the connections it opens
    // itself are not counted against the action.
    void (*prepare)(const TestDatabase&);
    void (*run)();
};

// Every entry is combined with each of the three Server values, so these 13 actions give 39 test
// instances.
const Action kActions[] = {
    {"save", [](const TestDatabase&) { open_note_with_a_line(); }, [] { click_toolbar("保存"); }},
    {"save_duplicate",
     [](const TestDatabase& db) {
         store_note(db);
         open_note_with_a_line();
     },
     [] { click_toolbar("保存"); }},
    {"print",
     [](const TestDatabase&) {
         // An ASSERT inside this lambda returns only from the lambda; the test catches it through
         // HasFatalFailure right after prepare.
         ASSERT_TRUE(register_class("GridppReport", DESK_BINARY_DIR "/engine/libgregn6.so"));
         open_note_with_a_line();
     },
     [] {
         // The catcher lives across the click, so the preview that the print shows is caught while
         // it is up.
         PreviewCatcher catcher;
         click_toolbar("打印");
     }},
    {"note_search_all", [](const TestDatabase&) { open_window(note_search_window_definition); },
     [] { note_search_query_all_clicked(); }},
    {"note_search",
     [](const TestDatabase&) {
         open_window(note_search_window_definition);
         set_control_text("NoteSearchWindow", "组合框_查询", gbk("送货单号"));
         set_control_text("NoteSearchWindow", "编辑框_查询", "18");
     },
     [] { note_search_query_clicked(); }},
    {"reopen",
     [](const TestDatabase& db) {
         // Reopening needs the note window open as well as the search window, and a current line
         // in the list.
         store_note(db);
         open_delivery_note_window();
         open_window(note_search_window_definition);
         note_search_query_all_clicked();
         select_first_line("NoteSearchWindow");
     },
     [] { note_search_list_double_clicked(); }},
    {"print_info_open", [](const TestDatabase&) {}, [] { open_window(print_info_window_definition); }},
    {"print_info_update", [](const TestDatabase&) { open_window(print_info_window_definition); },
     [] { print_info_update_clicked(); }},
    {"customer_all", [](const TestDatabase&) { open_window(customer_window_definition); },
     [] { customer_query_all_clicked(); }},
    {"customer_search",
     [](const TestDatabase&) {
         open_window(customer_window_definition);
         set_control_text(customer_window, "组合框_查询", gbk("客户名称"));
         set_control_text(customer_window, "编辑框_查询", gbk("客"));
     },
     [] { customer_query_clicked(); }},
    {"customer_add",
     [](const TestDatabase&) {
         open_window(customer_window_definition);
         set_control_text(customer_window, "编辑框_客户名称", gbk("客乙"));
     },
     [] { customer_add_clicked(); }},
    {"customer_delete",
     [](const TestDatabase& db) {
         store_customer(db);
         open_window(customer_window_definition);
         customer_query_all_clicked();
         select_first_line(customer_window);
     },
     [] { customer_delete_item_selected(); }},
    {"customer_pick",
     [](const TestDatabase& db) {
         store_customer(db);
         open_delivery_note_window();
         open_window(customer_window_definition);
         customer_query_all_clicked();
         select_first_line(customer_window);
     },
     [] { customer_list_double_clicked(); }},
};

// How the server answers the action.
enum class Server { Answers, StatementsFail, RefusesTheConnection };

// Feeds both PrintTo and the instance names; the final return is reached only for a value outside
// the enum.
std::string server_name(Server s)
{
    switch (s) {
    case Server::Answers: return "Answers";
    case Server::StatementsFail: return "StatementsFail";
    case Server::RefusesTheConnection: return "RefusesTheConnection";
    }
    return {};
}

// These overloads let gtest print each parameter by its name instead of its bytes.
void PrintTo(const Action& action, std::ostream* os) { *os << action.name; }
void PrintTo(Server server, std::ostream* os) { *os << server_name(server); }

class DatabaseAction : public DatabaseTest, public ::testing::WithParamInterface<std::tuple<Action, Server>> {
protected:
    void TearDown() override { close_all_windows(); }
};

TEST_P(DatabaseAction, OpensOneConnectionOfItsOwnAndHasClosedItWhenItReturns)
{
    const auto& [action, server] = GetParam();
    action.prepare(*database);
    ASSERT_FALSE(HasFatalFailure());
    // The tables are dropped only after prepare, so the setup still succeeds and only the action's
    // own statements fail.
    if (server == Server::StatementsFail)
        database->execute("DROP TABLE 打印送货单, 客户资料, 打印信息");
    // Spoils the password the program connects with, so the connection itself is refused.
    if (server == Server::RefusesTheConnection)
        program_state().database_password += "wrong";
    // Created after prepare and after the drop, so it sees only the sessions the action opens; the
    // recorder is cleared for the same reason.
    ServerWatch watch(*database);
    recorder.clear();

    action.run();

    // Holds for all three server answers: no connection of the action is left open.
    EXPECT_EQ(watch.connections_left(), 0);
    if (server == Server::RefusesTheConnection) {
        ASSERT_FALSE(recorder.messages().empty());
        // rfind with position 0 returns 0 only when the first message starts with this text.
        EXPECT_EQ(recorder.messages().front().rfind("连接服务器失败404！", 0), 0u) << recorder.messages().front();
        return;
    }
    const std::vector<ServerSession> sessions = watch.sessions();
    // One action gives exactly one session, and that session must have ended by the time run
    // returns.
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_TRUE(sessions[0].ended());
    const std::vector<std::string> statements = sessions[0].statements();
    ASSERT_GE(statements.size(), 2u);
    EXPECT_EQ(statements[1], "set names GBK");  // after the session's strict sql_mode
}

// Joins the action's name and the server's name, for example "save_duplicate_StatementsFail".
INSTANTIATE_TEST_SUITE_P(
    EveryHandler, DatabaseAction,
    ::testing::Combine(::testing::ValuesIn(kActions),
                       ::testing::Values(Server::Answers, Server::StatementsFail, Server::RefusesTheConnection)),
    [](const auto& info) { return std::string(std::get<0>(info.param).name) + "_" + server_name(std::get<1>(info.param)); });

class ConnectionPerAction : public DatabaseTest {
protected:
    void TearDown() override { close_all_windows(); }
};

TEST_F(ConnectionPerAction, TwoActionsOpenTwoConnectionsOneAfterTheOther)
{
    open_window(customer_window_definition);
    ServerWatch watch(*database);
    customer_query_all_clicked();
    customer_query_all_clicked();
    const std::vector<ServerSession> sessions = watch.sessions();
    ASSERT_EQ(sessions.size(), 2u);
    // Different thread ids show the second click opened a new connection rather than reusing the
    // first.
    EXPECT_NE(sessions[0].thread_id, sessions[1].thread_id);
    EXPECT_TRUE(sessions[0].ended());
    // The first session must have ended before the second began, so connections never overlap.
    EXPECT_LT(sessions[0].ends, sessions[1].begins) << "the second opened before the first was closed";
}

TEST_F(ConnectionPerAction, NoConnectionIsOpenWhileThePrintPreviewShows)
{
    ASSERT_TRUE(register_class("GridppReport", DESK_BINARY_DIR "/engine/libgregn6.so"));
    open_note_with_a_line();
    ServerWatch watch(*database);
    // Starts at -1, so the check at the end fails if the callback never ran during the preview.
    int during_preview = -1;
    {
        PreviewCatcher catcher(10, [&] { during_preview = watch.connections_left(); });
        click_toolbar("打印");
        ASSERT_EQ(catcher.previews_shown(), 1);
    }
    EXPECT_EQ(during_preview, 0);
    // The print header was read on a connection that had ended before the preview.
    const std::vector<ServerSession> sessions = watch.sessions();
    // The print opens exactly one session, and it is already closed when the preview shows.
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_TRUE(sessions[0].ended());
}

}  // namespace
}  // namespace desk::test
