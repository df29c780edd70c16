// The delivery-note window on its own: what it shows when it opens, new note, clearing a line,
// the date, and which grid rows count as lines.
#include "note_window_fixture.h"

#include "notes/delivery_date_text.h"
#include "report/print_template.h"
#include "tests/support/box_lines.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

namespace desk::test {
namespace {

// The operator account is set before the window opens because the preparer box takes it when the
// window opens.
class DeliveryNoteWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        program_state().operator_account = gbk("张三");
        window = open_delivery_note_window();
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override { close_all_windows(); }

    QWidget* window = nullptr;
};

// A fresh grid has 9 rows, a title row and 8 line rows, and 7 columns; column 0 holds the row
// number 1 to 8, and every other line cell is empty.
void expect_fresh_grid()
{
    const char* titles[] = {"序号", "销售单号", "客户单号", "物料代号", "名称", "数量", "备注"};
    // ASSERT inside a helper only leaves the helper, so the calling test goes on after a size
    // mismatch.
    ASSERT_EQ(grid()->rowCount(), 9);
    ASSERT_EQ(grid()->columnCount(), 7);
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(cell(0, c), titles[c]);
    for (int r = 1; r < 9; ++r) {
        EXPECT_EQ(cell(r, 0), std::to_string(r));
        for (int c = 1; c < 7; ++c)
            EXPECT_EQ(cell(r, c), "") << "row " << r << " column " << c;
    }
}

TEST_F(DeliveryNoteWindowTest, OpensMaximisedWithAnEmptyNoteForTheSignedInPreparer)
{
    EXPECT_TRUE(window->isMaximized());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("打印送货单"));
    // Maximised, the window fills the screen's available area; the grid starts 72 pixels from the
    // left and takes the rest of the width.
    EXPECT_EQ(window->size(), window->screen()->availableGeometry().size());
    EXPECT_EQ(grid()->width(), window->width() - 72);
    EXPECT_EQ(grid()->x(), 72);
    EXPECT_EQ(grid()->columnWidth(0), 60);
    expect_fresh_grid();

    EXPECT_EQ(box("编辑框_制表人"), "张三");
    EXPECT_EQ(box("编辑框_单位"), "PCS");
    for (const char* name : {"编辑框_送货单号", "编辑框_客户名称", "编辑框_客户地址", "编辑框_客户代号"})
        EXPECT_EQ(box(name), "") << name;

    auto* date_box = control_as<QDateEdit>(delivery_note_window, "日期框_送货日期");
    EXPECT_EQ(date_box->date(), QDate::currentDate());
    // The date text box is derived from the date box, so both show today after opening.
    EXPECT_EQ(box("编辑框_送货日期"), gbk_to_utf8(delivery_date_text(QDate::currentDate())));

    // The user types into neither the number, the date text, the preparer nor the address.
    for (const char* name : {"编辑框_送货单号", "编辑框_送货日期", "编辑框_制表人", "编辑框_客户地址"})
        EXPECT_FALSE(control(delivery_note_window, name)->isEnabled()) << name;

    auto* template_box = control_as<QPlainTextEdit>(delivery_note_window, "编辑框_打印模板");
    ASSERT_NE(template_box, nullptr);
    EXPECT_TRUE(template_box->isHidden());
    // The box keeps the template's text; a plain-text box holds its line ends as LF alone.
    EXPECT_TRUE(control_text(delivery_note_window, "编辑框_打印模板") == as_box_lines(print_template()));

    auto* toolbar = control_as<QToolBar>(delivery_note_window, "工具条1");
    // Exactly four actions, in this order, with text captions and no icons.
    ASSERT_EQ(toolbar->actions().size(), 4);
    const char* captions[] = {"新增", "打开", "保存", "打印"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(toolbar->actions()[i]->text(), QString::fromUtf8(captions[i]));
        EXPECT_TRUE(toolbar->actions()[i]->icon().isNull());
    }
}

TEST_F(DeliveryNoteWindowTest, GridKeepsItsWidthWhenTheWindowIsRestoredSmaller)
{
    const int width = grid()->width();
    window->showNormal();
    window->resize(700, 500);
    QCoreApplication::processEvents();
    // The grid's width, once set, does not follow the window: restoring to 700 by 500 leaves it
    // unchanged.
    EXPECT_EQ(grid()->width(), width);
}

TEST_F(DeliveryNoteWindowTest, NewNoteEmptiesCustomerNumberAndLinesButKeepsUnitPreparerAndDate)
{
    auto* date_box = control_as<QDateEdit>(delivery_note_window, "日期框_送货日期");
    date_box->setDate(QDate(2025, 3, 9));
    type_box("编辑框_客户名称", "甲公司");
    type_box("编辑框_客户地址", "深圳");
    type_box("编辑框_送货单号", "1800007");
    type_box("编辑框_客户代号", "A01");
    type_box("编辑框_单位", "KG");
    for (int r = 1; r < 9; ++r)
        for (int c = 1; c < 7; ++c)
            type_cell(r, c, "x");
    // The title row is changed too, so the check that follows proves "新增" rewrites the titles and
    // row numbers, not only the line cells.
    type_cell(0, 1, "改过的标题");

    click_toolbar("新增");

    for (const char* name : {"编辑框_客户名称", "编辑框_客户地址", "编辑框_送货单号", "编辑框_客户代号"})
        EXPECT_EQ(box(name), "") << name;
    expect_fresh_grid();
    EXPECT_EQ(box("编辑框_单位"), "KG");
    EXPECT_EQ(box("编辑框_制表人"), "张三");
    EXPECT_EQ(date_box->date(), QDate(2025, 3, 9));
    EXPECT_EQ(box("编辑框_送货日期"), "2025年3月9日");
}

TEST_F(DeliveryNoteWindowTest, ClearLineEmptiesTheCursorRowWhereverTheMenuWasOpened)
{
    for (int r = 1; r < 9; ++r)
        for (int c = 1; c < 7; ++c)
            type_cell(r, c, "r" + std::to_string(r) + "c" + std::to_string(c));
    grid()->setCurrentCell(3, 2);

    // The press lies over row 6; the menu still clears the cursor row, row 3.
    const QRect row6 = grid()->visualRect(grid()->model()->index(6, 4));
    // A right press on the grid opens the context menu named "菜单".
    QTest::mousePress(grid()->viewport(), Qt::RightButton, {}, row6.center());
    auto* menu = control_as<QMenu>(delivery_note_window, "菜单");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("清空这行"));
    menu->actions()[0]->trigger();
    // Triggering the action does not hide the menu, so it is hidden here to keep it from lingering
    // into later steps.
    menu->hide();

    EXPECT_EQ(cell(3, 0), "3");
    for (int c = 1; c < 7; ++c)
        EXPECT_EQ(cell(3, c), "");
    for (int r : {2, 4, 6})
        for (int c = 1; c < 7; ++c)
            EXPECT_EQ(cell(r, c), "r" + std::to_string(r) + "c" + std::to_string(c));
    // Eight line rows minus the cleared row 3 leave 7 rows with a 销售单号.
    EXPECT_EQ(counted_note_lines(grid()).size(), 7u);
}

TEST_F(DeliveryNoteWindowTest, ClearLineOnTheTitleRowOrWithoutACurrentCellChangesNothing)
{
    type_cell(1, 1, "S1");
    for (int row : {0, -1}) {
        grid()->setCurrentCell(row, row < 0 ? -1 : 3);
        delivery_note_clear_line_item_selected();
        EXPECT_EQ(cell(0, 3), "物料代号");
        EXPECT_EQ(cell(1, 1), "S1");
    }
}

// A cell whose editor is still open when the menu or "新增" empties the grid stays empty: the
// text being typed does not come back when the editor closes.
TEST_F(DeliveryNoteWindowTest, ClearingEndsTheEditOfACellBeingTypedInto)
{
    // Both ways of clearing, the menu's clear-line and "新增", run the same check.
    for (const bool clear_line : {true, false}) {
        SCOPED_TRACE(clear_line ? "清空这行" : "新增");
        type_cell(3, 1, "S3");
        grid()->setCurrentCell(3, 2);
        grid()->editItem(grid()->item(3, 2));
        auto* editor = qobject_cast<QLineEdit*>(grid()->indexWidget(grid()->currentIndex()));
        ASSERT_NE(editor, nullptr);
        editor->setText(QStringLiteral("正在输入"));

        if (clear_line)
            delivery_note_clear_line_item_selected();
        else
            click_toolbar("新增");
        // No editor widget may remain on the cleared cell.
        EXPECT_EQ(grid()->indexWidget(grid()->model()->index(3, 2)), nullptr);
        // Moving the current cell would commit any editor still open; the cells must stay empty
        // afterwards.
        grid()->setCurrentCell(5, 5);  // whatever closes an editor later, the cells stay empty
        QApplication::processEvents();
        EXPECT_EQ(cell(3, 1), "");
        EXPECT_EQ(cell(3, 2), "");
        EXPECT_EQ(cell(3, 0), "3");
    }
}

TEST_F(DeliveryNoteWindowTest, ChoosingADateRewritesTheDateTextAtOnce)
{
    auto* date_box = control_as<QDateEdit>(delivery_note_window, "日期框_送货日期");
    date_box->setDate(QDate(2024, 2, 29));
    EXPECT_EQ(box("编辑框_送货日期"), "2024年2月29日");
    // Only the date part counts: 23:59 does not move the text to the next day.
    date_box->setDateTime(QDateTime(QDate(2031, 11, 1), QTime(23, 59)));
    EXPECT_EQ(box("编辑框_送货日期"), "2031年11月1日");
    EXPECT_EQ(delivery_date_text(), gbk("2031年11月1日"));
}

// "打开" opens the note search window modally: the click returns once it has gone, and the
// note on screen is as it was.
TEST_F(DeliveryNoteWindowTest, OpenShowsTheNoteSearchWindowModally)
{
    type_cell(1, 1, "S1");
    bool search_window_open = false;
    // The single-shot timer fires inside the modal loop the click starts; destroying the search
    // window ends that loop so the click returns.
    QTimer::singleShot(0, [&] {
        QWidget* search = find_window("NoteSearchWindow");
        search_window_open = search && search->isVisible() && search->isModal();
        destroy_window(search);
    });
    click_toolbar("打开");
    EXPECT_TRUE(search_window_open);
    EXPECT_EQ(find_window("NoteSearchWindow"), nullptr);
    EXPECT_EQ(cell(1, 1), "S1");
}

// Which rows make lines: only a non-empty 销售单号 counts, untrimmed, in row order, gaps skipped.
TEST_F(DeliveryNoteWindowTest, CountedLinesAreTheRowsWithA销售单号)
{
    type_cell(1, 1, "S1");
    type_cell(1, 4, "螺丝");
    type_cell(2, 2, "only 客户单号");
    // A lone space counts as a line because 销售单号 is not trimmed; row 2 has only a 客户单号 and is
    // skipped.
    type_cell(3, 1, " ");
    type_cell(5, 1, "S5");
    type_cell(8, 1, "S8");
    type_cell(8, 6, "末行");

    const auto lines = counted_note_lines(grid());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].sales_number, "S1");
    EXPECT_EQ(lines[0].name, gbk("螺丝"));
    EXPECT_EQ(lines[0].customer_number, "");
    EXPECT_EQ(lines[1].sales_number, " ");
    EXPECT_EQ(lines[2].sales_number, "S5");
    EXPECT_EQ(lines[3].sales_number, "S8");
    EXPECT_EQ(lines[3].remark, gbk("末行"));
}

}  // namespace
}  // namespace desk::test
