// Saving the note on screen into the real database: one row per counted line, the duplicate
// pair refused, texts kept byte for byte, and a failing statement leaving nothing behind.
#include "saving_note_fixture.h"

#include "app/settings.h"
#include "notes/delivery_date_text.h"
#include "tests/support/database_test.h"
#include "tests/support/hex_text.h"
#include "tests/support/statement_cutting_proxy.h"
#include "tests/support/typing.h"

#include <QDateEdit>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace desk::test {
namespace {

using Messages = std::vector<std::string>;

class SaveDeliveryNoteTest : public SavingNoteTest {
protected:
    void SetUp() override
    {
        SavingNoteTest::SetUp();
        if (HasFatalFailure())
            return;
        control_as<QDateEdit>(delivery_note_window, "日期框_送货日期")->setDate(QDate(2026, 12, 14));
    }

    void type_header(const std::string& number, const std::string& code)
    {
        type_box("编辑框_送货单号", number);
        type_box("编辑框_客户代号", code);
        type_box("编辑框_客户名称", "甲公司");
        type_box("编辑框_客户地址", "深圳市南山区");
    }

    std::size_t stored_rows(const std::string& number, const std::string& code) const
    {
        return database->rows("SELECT id FROM 打印送货单 WHERE 送货单号='" + number + "' AND 客户代号='" + code + "'")
            .size();
    }
};

TEST_F(SaveDeliveryNoteTest, StoresEachCountedLineWithTheHeaderInRowOrder)
{
    type_header("1800001", "A01");
    type_box("编辑框_送货日期", "手改的日期");  // the stored date comes from the date box
    type_cell(1, 1, "S1");
    type_cell(1, 2, "C1");
    type_cell(1, 3, "M1");
    type_cell(1, 4, "螺丝");
    type_cell(1, 5, "10");
    type_cell(1, 6, "急");
    type_cell(2, 2, "no 销售单号, not stored");
    type_cell(3, 1, "S3");

    click_toolbar("保存");

    EXPECT_EQ(recorder.messages(), (Messages{"保存成功！"}));
    const auto rows = database->rows(
        "SELECT 送货单号, 送货日期, 客户名称, 客户地址, 单位, 客户代号, 销售单号, 客户单号, 存货编号, 名称, 数量, 备注, "
        "制表人 FROM 打印送货单 ORDER BY id");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"1800001", "2026年12月14日", "甲公司", "深圳市南山区", "PCS", "A01", "S1",
                                                 "C1", "M1", "螺丝", "10", "急", "李四"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"1800001", "2026年12月14日", "甲公司", "深圳市南山区", "PCS", "A01", "S3",
                                                 "", "", "", "", "", "李四"}));
    EXPECT_EQ(date_from_delivery_text(gbk(rows[0][1])), QDate(2026, 12, 14));
    // Saving leaves the note on screen as it was.
    EXPECT_EQ(cell(1, 1), "S1");
    EXPECT_EQ(box("编辑框_送货单号"), "1800001");
}

TEST_F(SaveDeliveryNoteTest, APairAlreadyStoredIsRefusedButTheNumberUnderAnotherCodeIsNot)
{
    type_header("1800001", "A01");
    type_cell(1, 1, "S1");
    click_toolbar("保存");
    type_cell(2, 1, "S2");
    click_toolbar("保存");
    EXPECT_EQ(recorder.messages(), (Messages{"保存成功！", "重复的单号，无法重复保存！请新增"}));
    EXPECT_EQ(stored_rows("1800001", "A01"), 1u);

    recorder.clear();
    type_box("编辑框_客户代号", "B02");
    click_toolbar("保存");
    EXPECT_EQ(recorder.messages(), (Messages{"保存成功！"}));
    EXPECT_EQ(stored_rows("1800001", "B02"), 2u);
}

TEST_F(SaveDeliveryNoteTest, EmptyNumberAndCodeAreAcceptedOnceAndANoteWithoutLinesSaysNothing)
{
    click_toolbar("保存");
    EXPECT_TRUE(recorder.messages().empty());
    EXPECT_EQ(database->value("SELECT COUNT(*) FROM 打印送货单"), "0");

    type_cell(4, 1, " ");  // a lone space is a line
    click_toolbar("保存");
    click_toolbar("保存");
    EXPECT_EQ(recorder.messages(), (Messages{"保存成功！", "重复的单号，无法重复保存！请新增"}));
    EXPECT_EQ(database->value("SELECT HEX(销售单号) FROM 打印送货单"), "20");
    EXPECT_EQ(database->value("SELECT COUNT(*) FROM 打印送货单"), "1");
}

// Texts that break naive quoting or LIKE, and GBK characters whose second byte is a backslash
// (乗 is 81 5C): each must come back byte for byte from every column.
TEST_F(SaveDeliveryNoteTest, EveryColumnKeepsTheTextExactlyAsTyped)
{
    const std::string values[] = {
        "O'Brien", "a\\b", "100%_", "第一行\n第二行", "乗'", "乗\\", "\\'; DROP TABLE x; --", "\"双\"引号", "表十乗",
    };
    for (const std::string& v : values) {
        SCOPED_TRACE(v);
        close_all_windows();
        ASSERT_NE(open_delivery_note_window(), nullptr);
        const std::string number = "N" + std::to_string(&v - values);
        type_box("编辑框_送货单号", number);
        for (const char* name : {"编辑框_客户名称", "编辑框_客户地址", "编辑框_单位", "编辑框_客户代号", "编辑框_制表人"})
            type_box(name, v);
        for (int c = 1; c < 7; ++c)
            type_cell(1, c, v);
        recorder.clear();
        click_toolbar("保存");
        ASSERT_EQ(recorder.messages(), (Messages{"保存成功！"}));

        const auto stored = database->rows(
            "SELECT HEX(客户名称), HEX(客户地址), HEX(单位), HEX(客户代号), HEX(销售单号), HEX(客户单号), HEX(存货编号), "
            "HEX(名称), HEX(数量), HEX(备注), HEX(制表人) FROM 打印送货单 WHERE 送货单号='" + number + "'");
        ASSERT_EQ(stored.size(), 1u);
        for (const std::string& field : stored[0])
            EXPECT_EQ(field, hex(gbk(v)));

        // The same pair, quotes and all, is recognised as stored.
        recorder.clear();
        click_toolbar("保存");
        EXPECT_EQ(recorder.messages(), (Messages{"重复的单号，无法重复保存！请新增"}));
    }
}

// A statement that fails midway (the third line's name is longer than its column, and the
// server is strict) stores nothing of the note and says so.
TEST_F(SaveDeliveryNoteTest, AFailingLineLeavesNothingOfTheNoteStored)
{
    type_header("1800009", "A01");
    type_cell(1, 1, "S1");
    type_cell(2, 1, "S2");
    type_cell(3, 1, "S3");
    type_cell(3, 4, std::string(201, 'x'));
    type_cell(4, 1, "S4");
    click_toolbar("保存");
    EXPECT_EQ(recorder.messages(), (Messages{"保存失败！“名称”太长，请缩短后再试。"}));
    EXPECT_EQ(database->value("SELECT COUNT(*) FROM 打印送货单"), "0");
    EXPECT_EQ(cell(3, 4), std::string(201, 'x'));

    // Mended, the same note saves in full: the failed try left no half note behind to refuse it.
    recorder.clear();
    type_cell(3, 4, std::string(200, 'x'));
    click_toolbar("保存");
    EXPECT_EQ(recorder.messages(), (Messages{"保存成功！"}));
    EXPECT_EQ(stored_rows("1800009", "A01"), 4u);
}

// The server is not strict of itself (the test server's global sql_mode is empty): the desk's
// session is. The message names the field to shorten, by the title the user sees.
TEST_F(SaveDeliveryNoteTest, AValueTooLongFailsTheWholeNoteAndTheMessageNamesItsField)
{
    const struct Case {
        const char* box;  // a header box, or "" for the grid
        int column;
        std::string value, message;
    } cases[] = {
        {"编辑框_送货单号", 0, std::string(51, '9'), "保存失败！“送货单号”太长，请缩短后再试。"},
        {"编辑框_客户名称", 0, std::string(199, 'x') + "公司", "保存失败！“客户名称”太长，请缩短后再试。"},
        {"", 3, std::string(101, 'm'), "保存失败！“物料代号”太长，请缩短后再试。"},
        {"", 6, std::string(128, 'x') + std::string(128, 'y'), "保存失败！“备注”太长，请缩短后再试。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        recorder.clear();
        type_header("1800001", "A01");
        type_cell(1, 1, "S1");
        if (*c.box)
            type_box(c.box, c.value);
        else
            type_cell(1, c.column, c.value);
        click_toolbar("保存");
        EXPECT_EQ(recorder.messages(), (Messages{c.message}));
        EXPECT_EQ(database->value("SELECT COUNT(*) FROM 打印送货单"), "0");
        EXPECT_EQ(*c.box ? box(c.box) : cell(1, c.column), c.value);
        if (!*c.box)
            type_cell(1, c.column, "");
    }
}

// The connection drops in the middle of the note: the second line's INSERT outlasts the
// client's read time-out. The server rolls the first line back with the connection.
TEST_F(SaveDeliveryNoteTest, AConnectionLostMidwayLeavesNothingOfTheNoteStored)
{
    database->execute("CREATE TRIGGER 慢行 BEFORE INSERT ON 打印送货单 FOR EACH ROW "
                      "SET NEW.备注 = IF(NEW.销售单号 = 'slow', SLEEP(4), NEW.备注)");
    const unsigned timeout = settings().db_timeout_seconds;
    settings().db_timeout_seconds = 1;
    type_header("1800011", "A01");
    type_cell(1, 1, "S1");
    type_cell(2, 1, "slow");
    click_toolbar("保存");
    settings().db_timeout_seconds = timeout;
    EXPECT_EQ(recorder.messages(), (Messages{"保存失败！"}));
    EXPECT_EQ(database->value("SELECT COUNT(*) FROM 打印送货单"), "0");
}

// The user types into a cell and clicks "保存" straight away: the toolbar takes no focus, so
// the cell's editor is still open, and what it holds is part of the note.
TEST_F(SaveDeliveryNoteTest, ACellStillBeingTypedIntoIsSaved)
{
    type_header("1800001", "A01");
    type_cell(1, 1, "S1");
    grid()->setCurrentCell(2, 1);
    grid()->editItem(grid()->item(2, 1));
    auto* editor = qobject_cast<QLineEdit*>(grid()->indexWidget(grid()->currentIndex()));
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("S2 正在输入"));

    click_toolbar("保存");
    EXPECT_EQ(recorder.messages(), (Messages{"保存成功！"}));
    EXPECT_EQ(database->rows("SELECT 销售单号 FROM 打印送货单 ORDER BY id"),
              (std::vector<std::vector<std::string>>{{"S1"}, {"S2 正在输入"}}));
    EXPECT_EQ(cell(2, 1), "S2 正在输入");
}

TEST_F(SaveDeliveryNoteTest, WithoutAConnectionOnlyTheConnectionMessageShows)
{
    program_state().database_password = "wrong";
    type_header("1800001", "A01");
    type_cell(1, 1, "S1");
    click_toolbar("保存");
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_EQ(recorder.messages()[0].rfind("连接服务器失败404！ ", 0), 0u) << recorder.messages()[0];
    EXPECT_EQ(database->value("SELECT COUNT(*) FROM 打印送货单"), "0");
}

// A save whose COMMIT is cut off by the network: the desk finds out on a new connection
// whether the note was stored, and says what is true.
TEST_F(SaveDeliveryNoteTest, AfterALostCommitTheDeskTellsWhetherTheNoteWasStored)
{
    using Cut = StatementCuttingProxy::Cut;
    const struct Case {
        const char* what;
        Cut cut;
        bool accept_after_cut;
        std::string message;
        std::string rows;
    } cases[] = {
        {"the server committed, its answer was lost", Cut::reply, true, "保存成功！", "2"},
        {"the COMMIT never reached the server", Cut::request, true, "保存失败！", "0"},
        {"no new connection can be made to find out", Cut::reply, false,
         "与服务器的连接中断，无法确认是否已保存！请稍后在查询窗口中查看此单号", "2"},
    };
    type_header("1800001", "A01");
    type_cell(1, 1, "S1");
    type_cell(2, 1, "S2");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        database->execute("DELETE FROM 打印送货单");
        recorder.clear();
        StatementCuttingProxy proxy("COMMIT", c.cut, c.accept_after_cut);
        ASSERT_TRUE(proxy.listening()) << "cannot listen on 127.0.0.4:3306";
        program_state().server_host = StatementCuttingProxy::host;

        click_toolbar("保存");
        EXPECT_TRUE(proxy.cut());
        EXPECT_EQ(recorder.messages(), Messages{c.message});
        EXPECT_EQ(database->value("SELECT COUNT(*) FROM 打印送货单"), c.rows);
    }
}

// Characters GBK cannot hold, typed into the boxes and the grid, are refused as they are typed:
// what the window shows is what the save stores.
TEST_F(SaveDeliveryNoteTest, WhatTheWindowShowsOfTypedCharactersIsWhatIsStored)
{
    type_header("1800001", "A01");
    type_box("编辑框_单位", "");
    type_characters(control(delivery_note_window, "编辑框_单位"), QStringLiteral("千\U0001F4E6克\u20AC"));
    grid()->setCurrentCell(1, 1);
    grid()->editItem(grid()->item(1, 1));
    type_characters(grid()->indexWidget(grid()->currentIndex()), QStringLiteral("S\U00020000 1"));

    EXPECT_EQ(box("编辑框_单位"), "千克");
    click_toolbar("保存");
    EXPECT_EQ(recorder.messages(), (Messages{"保存成功！"}));
    EXPECT_EQ(database->rows("SELECT 单位, 销售单号 FROM 打印送货单"),
              (std::vector<std::vector<std::string>>{{"千克", "S 1"}}));
    EXPECT_EQ(cell(1, 1), "S 1");
}

}  // namespace
}  // namespace desk::test
