/*
 * Tests for the delivery-note search window, driven through its widgets: what it shows when
 * opened, listing every stored line, searching one column for a text, and what the user sees when
 * the connection or the read fails. Each test works on a fresh database filled through store().
 * The ids in the last list column show which stored rows came back. The messages shown are
 * captured by the fixture's recorder, or by a ListVisibilityProbe when the test also needs to know
 * whether the list was visible while a message was up. A last test calls note_search_column
 * directly to pin down which texts count as a column name.
 */
#include "notes/note_search_columns.h"
#include "notes/note_search_window.h"
#include "tests/search/search_fixture.h"
#include "tests/support/failing_statement.h"


#include <algorithm>
#include <QHeaderView>

namespace desk {
namespace {

using test::ListVisibilityProbe;
using Strings = std::vector<std::string>;

// The message expected whenever a listing or search finds no rows; it is compared with recorded
// texts that are already UTF-8.
const char no_data[] = "数据库中没有这些数据！";

class NoteSearchWindowTest : public test::WindowTest {
protected:
    // Opening the window is a precondition of every test here, so a failed open stops the test
    // before any widget lookup runs on a null window.
    void SetUp() override
    {
        WindowTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(open_window(note_search_window_definition));
    }

    // The ids of the listed lines, sorted: a search sets no order.
    Strings listed_ids() const
    {
        // Column 14 holds each row's stored id. The sort compares by number, not text, so "10"
        // comes after "9".
        Strings ids = list_column(14);
        std::sort(ids.begin(), ids.end(), [](const std::string& a, const std::string& b) {
            return std::stoi(a) < std::stoi(b);
        });
        return ids;
    }
};

TEST_F(NoteSearchWindowTest, OpensWithTheFormsControlsAndAnEmptyList)
{
    QWidget* window = search_window();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("查询自定义送货单"));
    auto* box = child<QComboBox>(window, "组合框_查询");
    EXPECT_EQ(box->currentText(), QStringLiteral("存货编码"));
    ASSERT_EQ(box->count(), 3);
    EXPECT_EQ(box->itemText(0), QStringLiteral("送货单号"));
    EXPECT_EQ(box->itemText(1), QStringLiteral("客户名称"));
    EXPECT_EQ(box->itemText(2), QStringLiteral("物料代号"));
    EXPECT_TRUE(child<QLineEdit>(window, "编辑框_查询")->text().isEmpty());

    const char* titles[] = {"序号", "送货单号", "送货日期", "客户名称", "客户地址", "单位", "客户代号", "销售单号",
                            "客户单号", "存货编号", "名称", "数量", "备注", "制表人", "信息id"};
    const int widths[] = {50, 80, 100, 80, 80, 50, 80, 80, 80, 50, 50, 50, 50, 50, 50};
    // Each of the 15 titles and widths is checked against the column at the same index. The second
    // argument to << names the failing column.
    ASSERT_EQ(test::shown_column_count(list()), 15);
    for (int c = 0; c < 15; ++c) {
        EXPECT_EQ(test::shown_title(list(), c), QString::fromUtf8(titles[c]));
        EXPECT_EQ(list()->columnWidth(c), widths[c]) << c;
    }
    EXPECT_EQ(line_count(), 0);
    EXPECT_TRUE(list()->isVisible());
    EXPECT_TRUE(recorder.messages().empty());
}

TEST_F(NoteSearchWindowTest, ListingAllShowsEveryFieldOfALineNumberedFromOne)
{
    // Every field gets its own value, so a column that shows the wrong field fails at that
    // column's index.
    store({.number = "1800007", .code = "C01", .sale = "S1", .name = "东莞电子", .address = "长安镇", .unit = "KG",
           .date = "2024/3/5", .customer_order = "PO9", .item = "M-1", .item_name = "螺丝", .quantity = "12",
           .remark = "急", .preparer = "李四"});
    click("按钮_查询全部");
    ASSERT_EQ(line_count(), 1);
    const Strings expected = {"1",   "1800007", "2024/3/5", "东莞电子", "长安镇", "KG", "C01", "S1",
                              "PO9", "M-1",     "螺丝",     "12",       "急",     "李四", database->value("SELECT id FROM 打印送货单")};
    for (int c = 0; c < 15; ++c)
        EXPECT_EQ(list_column(c)[0], expected[c]) << c;
    EXPECT_TRUE(recorder.messages().empty());
}

TEST_F(NoteSearchWindowTest, ListingAllStopsAtTheNewest5000WithoutAMessage)
{
    // The table is fresh, so the inserted rows get ids 1 to 5003. The list keeps the newest 5000,
    // from 5003 down to 5003 − 5000 + 1 = 4, while the numbering in column 0 still runs from 1 to
    // 5000.
    database->execute("INSERT INTO 打印送货单 (送货单号, 客户代号) SELECT seq, 'C' FROM seq_1_to_5003");
    click("按钮_查询全部");
    ASSERT_EQ(line_count(), 5000);
    const Strings ids = list_column(14);
    EXPECT_EQ(ids.front(), "5003");
    EXPECT_EQ(ids[1], "5002");
    EXPECT_EQ(ids.back(), "4");
    const Strings numbers = list_column(0);
    EXPECT_EQ(numbers.front(), "1");
    EXPECT_EQ(numbers[4998], "4999");
    EXPECT_EQ(numbers.back(), "5000");
    EXPECT_TRUE(list()->isVisible());
    EXPECT_TRUE(recorder.messages().empty());
}

TEST_F(NoteSearchWindowTest, ListingAllOnAnEmptyTableEmptiesTheListAndSaysSo)
{
    // One line is listed first, so the second listing must actually clear an existing line rather
    // than merely leave an empty list empty.
    store({.number = "1", .code = "C"});
    click("按钮_查询全部");
    ASSERT_EQ(line_count(), 1);
    database->execute("DELETE FROM 打印送货单");
    // The probe is made after the first listing, so only the message of the second listing is
    // seen. That message shows while the list is hidden, and the list is visible again afterwards.
    ListVisibilityProbe probe([this] { return list(); });
    click("按钮_查询全部");
    EXPECT_EQ(line_count(), 0);
    ASSERT_EQ(probe.seen.size(), 1u);
    EXPECT_EQ(probe.seen[0].text, no_data);
    EXPECT_FALSE(probe.seen[0].list_visible);
    EXPECT_TRUE(list()->isVisible());
}

// Rows that tell the match rule apart: a quote, 乗 (GBK 81 5C, its second byte a backslash)
// next to a quote, a space, LIKE's wildcards as stored text, and an empty column.
class NoteSearchMatching : public NoteSearchWindowTest {
protected:
    void SetUp() override
    {
        NoteSearchWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        // The ids in the trailing comments hold only because each test starts on a fresh table and
        // stores these five rows in this order.
        store({.number = "1800001", .code = "C1", .name = "O'Neil 五金", .item = "A-100"});  // id 1
        store({.number = "1800002", .code = "C2", .name = "甲乗乙", .item = "B_200"});          // id 2
        store({.number = "1800003", .code = "C3", .name = "东莞 电子", .item = "a%b"});        // id 3
        store({.number = "X900", .code = "C4", .name = "甲乗'乙", .item = ""});                 // id 4
        store({.number = "1800010", .code = "C5", .name = "路\\径", .item = "Z"});            // id 5
    }
};

TEST_F(NoteSearchMatching, ASearchFindsTheRowsWhoseColumnContainsTheText)
{
    struct Case {
        std::string column, text;
        Strings ids;
    };
    // The search text keeps LIKE's wildcard meaning. "%" finds all five rows, including id 4 whose
    // item is empty, while "_" needs one character and so leaves id 4 out.
    const Case cases[] = {
        {"送货单号", "18000", {"1", "2", "3", "5"}},
        {"客户名称", "'", {"1", "4"}},
        {"客户名称", "O'Neil", {"1"}},
        {"客户名称", "乗", {"2", "4"}},
        {"客户名称", "乗'", {"4"}},
        {"客户名称", "乗'乙", {"4"}},
        {"客户名称", " ", {"1", "3"}},
        {"客户名称", "五金", {"1"}},
        {"客户名称", "路\\径", {"5"}},  // a backslash finds itself
        {"客户名称", "\\", {"5"}},
        {"存货编号", "%", {"1", "2", "3", "4", "5"}},  // a column the box does not offer
        {"存货编号", "_", {"1", "2", "3", "5"}},
        {"存货编号", "a%", {"1", "3"}},                 // LIKE ignores case under the table's collation
        {"存货编号", "B_2", {"2"}},
        {"ID", "4", {"4"}},
        {"Id", "1", {"1"}},
        {"客户代号", "C", {"1", "2", "3", "4", "5"}},
        {"客户名称", "不存在", {}},
        // Texts that name no column find nothing, whatever the search text.
        {"存货编码", "A", {}},
        {"物料代号", "%", {}},
        {"送货单号 ", "1", {}},
        {"送货单号` like '%' or 1=1 -- ", "x", {}},
        {"", "1", {}},
    };
    // Each case clears the recorder, so exactly one message is expected per search: the no-data
    // text when nothing matches, otherwise the count, e.g. "找到 2 条相关数据！" for two ids.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column + " / " + c.text);
        recorder.clear();
        search(c.column, c.text);
        EXPECT_EQ(listed_ids(), c.ids);
        EXPECT_EQ(recorder.messages(),
                  Strings{c.ids.empty() ? std::string(no_data) : "找到 " + std::to_string(c.ids.size()) + " 条相关数据！"});
        EXPECT_TRUE(list()->isVisible());
    }
}

TEST_F(NoteSearchMatching, FoundLinesAreNumberedAndTheListIsHiddenWhileTheCountShows)
{
    ListVisibilityProbe probe([this] { return list(); });
    // "180000" is contained in 1800001, 1800002 and 1800003 but not in 1800010, so three lines
    // come back, numbered 1 to 3.
    search("送货单号", "180000");
    EXPECT_EQ(list_column(0), (Strings{"1", "2", "3"}));
    ASSERT_EQ(probe.seen.size(), 1u);
    EXPECT_EQ(probe.seen[0].text, "找到 3 条相关数据！");
    EXPECT_FALSE(probe.seen[0].list_visible);
    EXPECT_TRUE(list()->isVisible());
}

TEST_F(NoteSearchMatching, AnEmptySearchTextKeepsTheEarlierLines)
{
    search("送货单号", "180000");
    const Strings before = list_column(14);
    ASSERT_EQ(before.size(), 3u);
    recorder.clear();
    ListVisibilityProbe probe([this] { return list(); });
    // The probe starts after the first search, so it sees only the empty-text message. Column 14
    // must still hold the three ids found before.
    search("客户名称", "");
    ASSERT_EQ(probe.seen.size(), 1u);
    EXPECT_EQ(probe.seen[0].text, "查询框为空，请输入查询内容。");
    EXPECT_FALSE(probe.seen[0].list_visible);
    EXPECT_EQ(list_column(14), before);
    EXPECT_TRUE(list()->isVisible());
}

TEST_F(NoteSearchMatching, AFailedConnectionLeavesTheListEmptyAndVisibleWithOneMessage)
{
    // Each round first restores the real password and lists all five lines, so the failing click
    // has lines to clear.
    for (const char* button : {"按钮_查询全部", "按钮_查询"}) {
        SCOPED_TRACE(button);
        program_state().database_password = database->password();
        click("按钮_查询全部");
        ASSERT_EQ(line_count(), 5);
        recorder.clear();
        program_state().database_password = "wrong";
        child<QComboBox>(search_window(), "组合框_查询")->setEditText(QStringLiteral("送货单号"));
        child<QLineEdit>(search_window(), "编辑框_查询")->setText(QStringLiteral("1"));
        click(button);
        EXPECT_EQ(line_count(), 0);
        EXPECT_TRUE(list()->isVisible());
        ASSERT_EQ(recorder.messages().size(), 1u);
        // rfind with position 0 checks only that the message starts with this text; whatever
        // follows it is not checked.
        EXPECT_EQ(recorder.messages()[0].rfind("连接服务器失败404！ ", 0), 0u);
        // The window must survive the failure; a later round clicks its buttons again.
        EXPECT_TRUE(search_window());
    }
}

// A read that fails is no empty result: neither "no data" nor a count is shown for it.
TEST_F(NoteSearchMatching, AFailedReadIsToldAsAFailureNeverAsNoData)
{
    // Every kind of statement failure is tried with both buttons. The list is refilled to five
    // lines before each try, so an emptied list is the effect of that failure alone.
    for (const test::StatementFailure& failure : test::statement_failures)
        for (const char* button : {"按钮_查询全部", "按钮_查询"}) {
            SCOPED_TRACE(std::string(failure.what) + ", " + button);
            click("按钮_查询全部");
            ASSERT_EQ(line_count(), 5);
            recorder.clear();
            child<QComboBox>(search_window(), "组合框_查询")->setEditText(QStringLiteral("送货单号"));
            child<QLineEdit>(search_window(), "编辑框_查询")->setText(QStringLiteral("1"));
            {
                // The block ends the FailingStatement right after the click, before the checks and
                // before the next round lists all lines again.
                test::FailingStatement failing(*database, failure, "select * from 打印送货单", "打印送货单");
                click(button);
            }
            EXPECT_EQ(line_count(), 0);
            EXPECT_TRUE(list()->isVisible());
            EXPECT_EQ(recorder.messages(), std::vector<std::string>{"查询失败，请稍后重试！"});
        }
}

TEST(NoteSearchColumn, OnlyTheTablesColumnNamesAreAcceptedInTheirOwnSpelling)
{
    struct Case {
        const char* text;
        const char* column;  // null: not a column
    };
    // "id" is accepted in any letter case and comes back as lowercase "id". The other names must
    // match exactly: surrounding spaces, backquotes, a trailing semicolon or a list title such as
    // 序号 give no column.
    const Case cases[] = {
        {"送货单号", "送货单号"}, {"客户名称", "客户名称"}, {"存货编号", "存货编号"}, {"制表人", "制表人"},
        {"id", "id"},           {"ID", "id"},             {"iD", "id"},             {"存货编码", nullptr},
        {"物料代号", nullptr},   {"", nullptr},            {" id", nullptr},         {"id ", nullptr},
        {"送货单", nullptr},     {"`id`", nullptr},        {"id;", nullptr},         {"序号", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The name is given and compared in GBK, the encoding note_search_column works in.
        const auto column = note_search_column(gbk(c.text));
        if (c.column)
            EXPECT_EQ(column, gbk(c.column));
        else
            EXPECT_FALSE(column.has_value());
    }
}

}  // namespace
}  // namespace desk
