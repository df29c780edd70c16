// Listing and searching customers in the real customer window.
#include "customer_window_fixture.h"

#include "platform/messages.h"
#include "tests/support/failing_statement.h"

#include <QComboBox>
#include <QHeaderView>
#include <algorithm>

namespace desk::test {
namespace {

using CustomerListTest = CustomerWindowTest;

// Takes column 1, the name, of every line and sorts the names, so comparisons ignore the order in
// which lines are shown.
std::vector<std::string> listed_names()
{
    std::vector<std::string> names;
    for (const auto& line : lines())
        names.push_back(line[1]);
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(CustomerListTest, OpensWithAnEmptyListItsTitledColumnsAndTheColumnBoxText)
{
    EXPECT_EQ(find_window(customer_window)->windowTitle(), QStringLiteral("设置客户资料"));
    EXPECT_EQ(line_count(), 0);
    const char* titles[] = {"序号", "客户名称", "客户地址", "联系人", "联系电话", "客户代号", "信息id"};
    // Column widths are checked in exact pixels.
    const int widths[] = {50, 80, 80, 50, 80, 80, 50};
    ASSERT_EQ(shown_column_count(list()), 7);
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(shown_title(list(), c), QString::fromUtf8(titles[c]));
        EXPECT_EQ(list()->columnWidth(c), widths[c]);
    }
    auto* combo = control_as<QComboBox>(customer_window, "组合框_查询");
    // The box opens showing "存货编码", a text that is none of its entries.
    EXPECT_EQ(control_text(customer_window, "组合框_查询"), gbk("存货编码"));
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i)
        entries << combo->itemText(i);
    // The fourth entry reads "联系方式", while the column is 联系电话. A later test expects that entry to
    // match no column.
    EXPECT_EQ(entries, (QStringList{QStringLiteral("客户名称"), QStringLiteral("客户地址"), QStringLiteral("联系人"),
                                    QStringLiteral("联系方式"), QStringLiteral("客户代号")}));
}

TEST_F(CustomerListTest, ListAllShowsTheNewest5000HighestIdFirstNumberedAndReplacesTheList)
{
    // Fills an empty table with 6000 rows, ids 1 to 6000, from the seq_1_to_6000 sequence.
    database->execute("INSERT INTO 客户资料(客户名称, 客户地址, 联系人, 联系电话, 客户代号) "
                      "SELECT CONCAT('客户', seq), '地址', '联系人', '电话', CONCAT('C', seq) FROM seq_1_to_6000");
    // A second press must replace the list, not append to it, so both rounds still hold 5000
    // lines.
    for (int round = 0; round < 2; ++round) {
        press("按钮_查询全部");
        ASSERT_EQ(line_count(), 5000);
        const auto all = lines();
        // The first line is id 6000, numbered 1. The last line, numbered 5000, is id 1001 = 6000 −
        // 5000 + 1.
        EXPECT_EQ(all.front(), (std::vector<std::string>{"1", "客户6000", "地址", "联系人", "电话", "C6000", "6000"}));
        EXPECT_EQ(all.back()[0], "5000");
        EXPECT_EQ(all.back()[6], "1001");
        // Samples every 499th line (0, 499 … 4990), each of which must be numbered i + 1.
        for (int i = 0; i < 5000; i += 499)
            EXPECT_EQ(all[i][0], std::to_string(i + 1));
        EXPECT_TRUE(list()->isVisible());
    }
    EXPECT_TRUE(recorder.messages().empty());
}

TEST_F(CustomerListTest, ListAllOfAnEmptyTableShowsNothingAndSaysNothing)
{
    press("按钮_查询全部");
    EXPECT_EQ(line_count(), 0);
    EXPECT_TRUE(list()->isVisible());
    EXPECT_TRUE(recorder.messages().empty());
}

TEST_F(CustomerListTest, AnEmptySearchBoxKeepsTheListAndAsksForATextWhileTheListIsHidden)
{
    add_customers({{"甲", "", "", "", "A"}, {"乙", "", "", "", "B"}});
    press("按钮_查询全部");
    const auto before = lines();

    bool hidden_while_shown = false;
    std::vector<std::string> shown;
    // Replaces the recorder for a moment to record, at the instant the message is shown, whether
    // the list is hidden. The previous sink is put back afterwards.
    MessageSink previous = set_message_sink([&](const std::string& text) {
        shown.push_back(gbk_to_utf8(text));
        hidden_while_shown = !list()->isVisible();
    });
    type("编辑框_查询", "");
    press("按钮_查询");
    set_message_sink(std::move(previous));

    EXPECT_EQ(shown, (Messages{"查询框为空，请输入查询内容。"}));
    EXPECT_TRUE(hidden_while_shown);
    EXPECT_TRUE(list()->isVisible());
    EXPECT_EQ(lines(), before);
}

// Search texts that matter: LIKE's own "%" and "_" keep their meaning, while quotes, a
// backslash and a GBK character whose second byte is a backslash find themselves only.
TEST_F(CustomerListTest, SearchFindsTheRowsWhoseColumnContainsTheText)
{
    // Expected names give the stored forms: the literal "O\\'Brien" is listed as O'Brien and
    // "a\\\\b" as a\b.
    add_customers({{"甲公司", "深圳", "张", "0755", "A01"},
                   {"乙公司", "广州", "李", "020", "A02"},
                   {"O\\'Brien", "", "", "", "B01"},
                   {"a_b", "", "", "", "B02"},
                   {"axb", "", "", "", "B03"},
                   {"ab", "", "", "", "B04"},
                   {"a\\\\b", "", "", "", "B05"},
                   {"乗号", "", "", "", "B06"},
                   {"两 个", "", "", "", "B07"}});
    const struct {
        const char* column;
        const char* text;
        std::vector<std::string> names;
    } cases[] = {
        {"客户名称", "公司", {"乙公司", "甲公司"}},
        {"客户名称", "'", {"O'Brien"}},
        {"客户名称", "a_b", {"a\\b", "a_b", "axb"}},  // "_" is any one character
        {"客户名称", "a\\b", {"a\\b"}},
        {"客户名称", "乗", {"乗号"}},
        {"客户名称", " ", {"两 个"}},
        {"客户名称", "%", {"O'Brien", "a\\b", "a_b", "ab", "axb", "两 个", "乗号", "乙公司", "甲公司"}},
        {"客户地址", "深", {"甲公司"}},
        {"客户代号", "A0", {"乙公司", "甲公司"}},
        {"联系电话", "07", {"甲公司"}},
        {"id", "9", {"两 个"}},
        {"客户名称", "没有", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " like " + c.text);
        set_control_text(customer_window, "组合框_查询", gbk(c.column));
        type("编辑框_查询", c.text);
        press("按钮_查询");
        auto expected = c.names;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(listed_names(), expected);
        // Line numbers restart at 1 on every search.
        for (int i = 0; i < line_count(); ++i)
            EXPECT_EQ(shown_text(list(), i, 0).toStdString(), std::to_string(i + 1));
        EXPECT_TRUE(list()->isVisible());
    }
    EXPECT_TRUE(recorder.messages().empty());
}

// A column text that names no column of the table empties the list, says nothing and sends
// no search; the connection is still opened first, so an unreachable server is told.
TEST_F(CustomerListTest, AColumnOutsideTheTableFindsNothingAndSendsNothing)
{
    add_customers({{"甲公司", "", "", "", "A01"}});
    const std::string password = program_state().database_password;
    // The combo's own texts, an empty text, a text with a backquote and a comment, and a name with
    // a trailing space: none of them is exactly a column name.
    for (const char* column : {"存货编码", "联系方式", "", "客户名称` or 1=1 -- ", "客户名称 "}) {
        SCOPED_TRACE(column);
        // Restored each round because the second half of the round sets a wrong password.
        program_state().database_password = password;
        press("按钮_查询全部");
        // The list is filled first, so that emptying it can be seen.
        ASSERT_EQ(line_count(), 1);
        recorder.clear();
        set_control_text(customer_window, "组合框_查询", gbk(column));
        type("编辑框_查询", "甲");
        press("按钮_查询");
        EXPECT_EQ(line_count(), 0);
        EXPECT_TRUE(list()->isVisible());
        EXPECT_TRUE(recorder.messages().empty());

        // The connection is opened before the column is checked, so a wrong password still
        // produces the connection message.
        program_state().database_password = "wrong";
        press("按钮_查询");
        EXPECT_EQ(line_count(), 0);
        EXPECT_TRUE(list()->isVisible());
        ASSERT_EQ(recorder.messages().size(), 1u);
        // rfind from position 0 can only match at the start, so this is a prefix test.
        EXPECT_EQ(recorder.messages()[0].rfind("连接服务器失败404！ ", 0), 0u);
    }
}

TEST_F(CustomerListTest, WithoutAConnectionTheListIsEmptiedAndShownAgain)
{
    add_customers({{"甲公司", "", "", "", "A01"}});
    const std::string password = program_state().database_password;
    set_control_text(customer_window, "组合框_查询", gbk("客户名称"));
    type("编辑框_查询", "甲");
    // Both buttons are tried under the same column and typed text.
    for (const char* button : {"按钮_查询全部", "按钮_查询"}) {
        SCOPED_TRACE(button);
        program_state().database_password = password;
        // Each round reloads the list with the right password, then breaks the connection for the
        // button under test.
        press("按钮_查询全部");
        ASSERT_EQ(line_count(), 1);
        program_state().database_password = "wrong";
        recorder.clear();
        press(button);
        EXPECT_EQ(line_count(), 0);
        EXPECT_TRUE(list()->isVisible());
        ASSERT_EQ(recorder.messages().size(), 1u);
        EXPECT_EQ(recorder.messages()[0].rfind("连接服务器失败404！ ", 0), 0u);
    }
}

// A read that fails empties the list and says so: an empty list alone would pass for a table
// without customers.
TEST_F(CustomerListTest, AFailedReadIsToldAndNeverPassesForAnEmptyTable)
{
    add_customers({{"甲公司", "", "", "", "A01"}});
    set_control_text(customer_window, "组合框_查询", gbk("客户名称"));
    type("编辑框_查询", "甲");
    // Each kind of statement failure is tried with both buttons.
    for (const StatementFailure& failure : statement_failures)
        for (const char* button : {"按钮_查询全部", "按钮_查询"}) {
            SCOPED_TRACE(std::string(failure.what) + ", " + button);
            press("按钮_查询全部");
            ASSERT_EQ(line_count(), 1);
            recorder.clear();
            {
                // The failure applies only inside this scope, to the select on 客户资料, so the reload
                // at the top of the next round succeeds.
                FailingStatement failing(*database, failure, "select * from 客户资料", "客户资料");
                press(button);
            }
            EXPECT_EQ(line_count(), 0);
            EXPECT_TRUE(list()->isVisible());
            // A dedicated message makes a failed read differ from a table that really is empty.
            EXPECT_EQ(recorder.messages(), Messages{"查询失败，请稍后重试！"});
        }
}

}  // namespace
}  // namespace desk::test
