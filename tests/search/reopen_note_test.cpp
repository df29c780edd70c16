/*
 * Tests for reopening a stored delivery note by double-clicking its line in the search window. The
 * header boxes, the date and grid rows 1 to 8 of the delivery-note window are then filled from
 * every stored line with the same number and customer code. After a successful reopen the search
 * window closes, also when it runs modally. After a failed connect or read it stays open with the
 * grid emptied and a message shown. type_earlier_note puts known old values in place first, so
 * each test can tell which values the reopen replaced and which it left.
 */
#include "notes/delivery_date_text.h"
#include "notes/delivery_note_window.h"
#include "notes/note_search_window.h"
#include "notes/reopen_note.h"
#include "tests/search/search_fixture.h"
#include "tests/support/failing_statement.h"

#include <QDateEdit>
#include <QTableWidget>
#include <QTimer>

namespace desk {
namespace {

using Strings = std::vector<std::string>;

// The header boxes in the order that header() returns them and the tests' expected vectors list
// them.
const char* const header_boxes[] = {"编辑框_送货单号", "编辑框_制表人", "编辑框_单位",
                                    "编辑框_客户地址", "编辑框_客户名称", "编辑框_客户代号"};

class ReopenNoteTest : public test::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(open_window(delivery_note_window_definition));
    }

    QWidget* note_window() const { return find_window("DeliveryNoteWindow"); }
    QTableWidget* grid() const { return child<QTableWidget>(note_window(), "高级表格"); }
    QDateEdit* date_box() const { return child<QDateEdit>(note_window(), "日期框_送货日期"); }

    // Gives the box's text as UTF-8, to compare with the UTF-8 literals in the tests.
    std::string box(const char* name) const { return child<QLineEdit>(note_window(), name)->text().toStdString(); }
    void set_box(const char* name, const char* text) const
    {
        child<QLineEdit>(note_window(), name)->setText(QString::fromUtf8(text));
    }
    Strings header() const
    {
        Strings out;
        for (const char* name : header_boxes)
            out.push_back(box(name));
        return out;
    }

    // Columns 0 to 6 of a grid row.
    Strings grid_row(int row) const
    {
        Strings out;
        for (int c = 0; c < 7; ++c) {
            const QTableWidgetItem* item = grid()->item(row, c);
            // A cell that has no item reads as empty, the same as an empty item.
            out.push_back(item ? item->text().toStdString() : std::string());
        }
        return out;
    }

    // Something typed before the reopen, to see what is replaced and what stays.
    void type_earlier_note() const
    {
        // Cell (r, c) gets 旧 followed by r*10 + c, e.g. 旧11 for row 1, column 1, so a leftover old
        // cell shows where it came from.
        for (int r = 1; r <= 8; ++r)
            for (int c = 1; c <= 6; ++c)
                grid()->setItem(r, c, new QTableWidgetItem(QStringLiteral("旧%1").arg(r * 10 + c)));
        for (const char* name : header_boxes)
            set_box(name, "旧");
        // A date none of the stored lines use, so a date box the reopen left alone is
        // recognisable.
        date_box()->setDate(QDate(2001, 2, 3));
    }

    void open_search_and_list_all()
    {
        ASSERT_TRUE(open_window(note_search_window_definition));
        // Listing all lines is the precondition for double_click; the recorder is cleared
        // afterwards, so only messages from the reopen remain.
        click("按钮_查询全部");
        recorder.clear();
    }

    // The first listed line (list all shows the newest first) with that id.
    int line_with_id(const std::string& id) const
    {
        // Gives −1 when no listed line has the id; double_click's ASSERT_GE then stops the test.
        for (int i = 0; i < line_count(); ++i)
            if (test::shown_text(list(), i, 14).toStdString() == id)
                return i;
        return -1;
    }

    void double_click(int line) const
    {
        ASSERT_GE(line, 0);
        // The line is made current before the click, since the reopen reads the selected line.
        test::make_current_line(list(), line);
        const QRect place = test::shown_line_rect(list(), line);
        // A double-click as the user makes it: the press and release of the first click, then
        // the second press, which arrives as the double-click.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, place.center());
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, place.center());
        // Runs pending deferred deletions, so a window that the reopen closes through a deferred
        // delete is gone before find_window looks for it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::string last_id() const { return database->value("SELECT MAX(id) FROM 打印送货单"); }

    // An emptied grid row keeps its number in column 0 and has empty cells everywhere else.
    Strings empty_row(int row) const { return {std::to_string(row), "", "", "", "", "", ""}; }
};

TEST_F(ReopenNoteTest, ANoteComesBackIntoTheTopRowsWithItsHeaderAndTheSearchWindowCloses)
{
    // Saved from grid rows 1, 3 and 5: only those three lines are stored.
    const std::string day = delivery_date_text(QDate(2024, 3, 5));
    for (const char* sale : {"S1", "S3", "S5"})
        store({.number = "1800005", .code = "C01", .sale = sale, .name = "东莞电子", .address = "长安镇",
               .unit = "KG", .date = gbk_to_utf8(day), .customer_order = std::string("PO-") + sale,
               .item = "M-1", .item_name = "螺丝", .quantity = "12", .remark = "急", .preparer = "李四"});
    store({.number = "1800006", .code = "C01", .sale = "other"});
    // The ids of the note's lines run S1, S3, S5 and then the other note, so MAX(id) − 2 is the S3
    // line. Clicking a middle line must still load all three lines of its note.
    const std::string middle_line = std::to_string(std::stoi(last_id()) - 2);

    type_earlier_note();
    open_search_and_list_all();
    double_click(line_with_id(middle_line));

    EXPECT_FALSE(find_window("NoteSearchWindow"));
    EXPECT_EQ(header(), (Strings{"1800005", "李四", "KG", "长安镇", "东莞电子", "C01"}));
    EXPECT_EQ(date_box()->date(), QDate(2024, 3, 5));
    EXPECT_EQ(box("编辑框_送货日期"), gbk_to_utf8(day));
    EXPECT_EQ(grid_row(0), (Strings{"序号", "销售单号", "客户单号", "物料代号", "名称", "数量", "备注"}));
    EXPECT_EQ(grid_row(1), (Strings{"1", "S1", "PO-S1", "M-1", "螺丝", "12", "急"}));
    EXPECT_EQ(grid_row(2), (Strings{"2", "S3", "PO-S3", "M-1", "螺丝", "12", "急"}));
    EXPECT_EQ(grid_row(3), (Strings{"3", "S5", "PO-S5", "M-1", "螺丝", "12", "急"}));
    // Rows 4 to 8 held old text from type_earlier_note, so the reopen must empty them, not just
    // write rows 1 to 3.
    for (int r = 4; r <= 8; ++r)
        EXPECT_EQ(grid_row(r), empty_row(r));
    EXPECT_EQ(grid()->rowCount(), 9);
    EXPECT_TRUE(recorder.messages().empty());
}

TEST_F(ReopenNoteTest, NineLinesFillTheEightRowsAndTheLastLineSetsTheHeader)
{
    // Nine lines but only eight grid rows: S9 gets no row, yet its name and date (客户9, 2024-01-09)
    // end up in the header, and the row count stays at 9.
    for (int i = 1; i <= 9; ++i)
        store({.number = "1800009", .code = "C09", .sale = "S" + std::to_string(i), .name = "客户" + std::to_string(i),
               .date = gbk_to_utf8(delivery_date_text(QDate(2024, 1, i)))});
    open_search_and_list_all();
    double_click(0);

    for (int r = 1; r <= 8; ++r)
        EXPECT_EQ(grid_row(r)[1], "S" + std::to_string(r));
    EXPECT_EQ(grid()->rowCount(), 9);
    EXPECT_EQ(box("编辑框_客户名称"), "客户9");
    EXPECT_EQ(date_box()->date(), QDate(2024, 1, 9));
    EXPECT_FALSE(find_window("NoteSearchWindow"));
}

// The note is the pair of number and customer code; quotes and GBK characters whose second
// byte is a backslash (乗 is 81 5C) are matched exactly, and a neighbour differing only after
// such a character stays out.
TEST_F(ReopenNoteTest, OnlyTheLinesOfTheSelectedNumberAndCustomerCodeLoad)
{
    struct Case {
        std::string number, code, decoy_number, decoy_code;
    };
    // Each case has a decoy that shares the number or the code, or differs only after 乗. The last
    // case has an empty number against a decoy with the same code.
    const Case cases[] = {
        {"1800001", "C02", "1800001", "C01"},
        {"1800001", "C01", "1800001", "C02"},
        {"18'乗", "乗'", "18'乗", "乗"},
        {"乗\\", "C'; --", "乗", "C'; --"},
        {"", "C03", "1800003", "C03"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number + " / " + c.code);
        database->execute("DELETE FROM 打印送货单");
        // Decoys are stored before and after the note's two lines, so both lines and no decoy fill
        // rows 1 and 2 whichever way the rows are read.
        store({.number = c.decoy_number, .code = c.decoy_code, .sale = "decoy", .name = "别家"});
        store({.number = c.number, .code = c.code, .sale = "mine1", .name = "本家"});
        store({.number = c.number, .code = c.code, .sale = "mine2", .name = "本家"});
        store({.number = c.decoy_number, .code = c.decoy_code, .sale = "decoy", .name = "别家"});
        // The number box is set to something else first, so the check shows it was replaced, even
        // by the empty number of the last case.
        set_box("编辑框_送货单号", "旧");
        open_search_and_list_all();
        // MAX(id) − 1 is the mine2 line, the newer of the note's two lines.
        double_click(line_with_id(std::to_string(std::stoi(last_id()) - 1)));

        EXPECT_FALSE(find_window("NoteSearchWindow"));
        EXPECT_EQ(box("编辑框_送货单号"), c.number);
        EXPECT_EQ(box("编辑框_客户代号"), c.code);
        EXPECT_EQ(box("编辑框_客户名称"), "本家");
        EXPECT_EQ(grid_row(1)[1], "mine1");
        EXPECT_EQ(grid_row(2)[1], "mine2");
        EXPECT_EQ(grid_row(3), empty_row(3));
    }
}

TEST_F(ReopenNoteTest, ANoteNoLongerStoredEmptiesTheGridKeepsTheOtherBoxesAndClosesTheSearch)
{
    store({.number = "1800007", .code = "C07", .sale = "S1"});
    type_earlier_note();
    open_search_and_list_all();
    // The rows are deleted after they are listed. The number box still gets 1800007 from the
    // listed line, while the other header boxes, the date and the grid show what happens when no
    // stored line is found.
    database->execute("DELETE FROM 打印送货单");
    double_click(0);

    EXPECT_FALSE(find_window("NoteSearchWindow"));
    EXPECT_EQ(header(), (Strings{"1800007", "旧", "旧", "旧", "旧", "旧"}));
    EXPECT_EQ(date_box()->date(), QDate(2001, 2, 3));
    for (int r = 1; r <= 8; ++r)
        EXPECT_EQ(grid_row(r), empty_row(r));
    EXPECT_TRUE(recorder.messages().empty());
}

TEST_F(ReopenNoteTest, AStoredDateIsReadBackAndOneThatNamesNoDayLeavesTheDateBox)
{
    struct Case {
        std::string stored;
        QDate expected;
    };
    // Forms that name a day set the date box. An empty or unreadable text leaves the date box at
    // the 2001-02-03 set before each case, and the text box then shows that kept date in
    // delivery_date_text's form.
    const Case cases[] = {
        {gbk_to_utf8(delivery_date_text(QDate(2023, 12, 31))), QDate(2023, 12, 31)},
        {"2024-02-29", QDate(2024, 2, 29)},
        {"2024/7/1", QDate(2024, 7, 1)},
        {"", QDate(2001, 2, 3)},
        {"明天", QDate(2001, 2, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        database->execute("DELETE FROM 打印送货单");
        store({.number = "1", .code = "C", .sale = "S", .date = c.stored});
        date_box()->setDate(QDate(2001, 2, 3));
        open_search_and_list_all();
        double_click(0);
        EXPECT_EQ(date_box()->date(), c.expected);
        EXPECT_EQ(box("编辑框_送货日期"), gbk_to_utf8(delivery_date_text(c.expected)));
        EXPECT_EQ(grid_row(1)[1], "S");
    }
    EXPECT_TRUE(recorder.messages().empty());
}

TEST_F(ReopenNoteTest, AFailedConnectionKeepsTheSearchWindowOpenWithTheGridEmptied)
{
    store({.number = "1800008", .code = "C08", .sale = "S1", .name = "新"});
    type_earlier_note();
    open_search_and_list_all();
    // The wrong password is set after the listing, so only the reopen's connection fails.
    program_state().database_password = "wrong";
    double_click(0);

    EXPECT_TRUE(find_window("NoteSearchWindow"));
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_EQ(recorder.messages()[0].rfind("连接服务器失败404！ ", 0), 0u);
    // The number box already shows the clicked note's number and the grid is emptied, while the
    // other header boxes keep their old values.
    EXPECT_EQ(header(), (Strings{"1800008", "旧", "旧", "旧", "旧", "旧"}));
    for (int r = 1; r <= 8; ++r)
        EXPECT_EQ(grid_row(r), empty_row(r));
}

// A read that fails is no note without lines: the search window stays open, as after a failed
// connect, and the user is told.
TEST_F(ReopenNoteTest, AFailedReadKeepsTheSearchWindowOpenAndSaysSo)
{
    store({.number = "1800009", .code = "C09", .sale = "S1", .name = "新"});
    for (const test::StatementFailure& failure : test::statement_failures) {
        SCOPED_TRACE(failure.what);
        type_earlier_note();
        open_search_and_list_all();
        {
            // The failure is limited to the reopen's read and ends with the block, before the
            // checks.
            test::FailingStatement failing(*database, failure, "select * from 打印送货单 where", "打印送货单");
            double_click(0);
        }
        EXPECT_TRUE(find_window("NoteSearchWindow"));
        EXPECT_EQ(recorder.messages(), Strings{"未能读取该送货单，请重新打开！"});
        EXPECT_EQ(header(), (Strings{"1800009", "旧", "旧", "旧", "旧", "旧"}));
        for (int r = 1; r <= 8; ++r)
            EXPECT_EQ(grid_row(r), empty_row(r));
        // The search window stays open after a failed read, so it is destroyed here for the next
        // round to open a new one.
        destroy_window("NoteSearchWindow");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ReopenNoteTest, WithoutASelectedLineOrADeliveryNoteWindowNothingChanges)
{
    store({.number = "1800002", .code = "C02", .sale = "S1"});
    type_earlier_note();
    open_search_and_list_all();
    list()->clearSelection();
    // The handler is called directly with no line selected; with no selection, the number box and
    // row 1 keep their old values.
    note_search_list_double_clicked();
    EXPECT_TRUE(find_window("NoteSearchWindow"));
    EXPECT_EQ(box("编辑框_送货单号"), "旧");
    EXPECT_EQ(grid_row(1)[1], "旧11");

    // Without a delivery-note window, a real double-click on a selected line also leaves the
    // search window open and shows no message.
    destroy_window("DeliveryNoteWindow");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    double_click(0);
    EXPECT_TRUE(find_window("NoteSearchWindow"));
    EXPECT_TRUE(recorder.messages().empty());
}

// As the user meets it: the search window runs modally over the delivery-note window, and a
// reopen ends that modal run.
TEST_F(ReopenNoteTest, AReopenEndsTheModalSearchWindow)
{
    store({.number = "1800004", .code = "C04", .sale = "S1", .name = "模态"});
    bool steps_ran = false;
    // The zero-delay timer fires inside the event loop that open_modal_window runs, so these steps
    // run while the modal window is up.
    QTimer::singleShot(0, [this, &steps_ran] {
        click("按钮_查询全部");
        double_click(0);
        steps_ran = true;
        // Should the reopen not end the modal run, end it here: the test fails, it does not hang.
        if (QWidget* still_open = find_window("NoteSearchWindow")) {
            ADD_FAILURE() << "the search window stayed open";
            destroy_window(still_open);
        }
    });
    // Returns only once the modal run ends, so the checks below see the state after the reopen.
    open_modal_window(note_search_window_definition);
    EXPECT_TRUE(steps_ran);
    EXPECT_FALSE(find_window("NoteSearchWindow"));
    EXPECT_EQ(box("编辑框_客户名称"), "模态");
    EXPECT_EQ(grid_row(1)[1], "S1");
}

}  // namespace
}  // namespace desk
