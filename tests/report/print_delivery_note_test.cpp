// Printing the note on screen: the toolbar's 打印 through the engine created from the class
// registry, the real modal preview, and the loaded report read back as PDF.
#include "note_page.h"
#include "pdf_text.h"
#include "preview_catcher.h"
#include "tests/notes/note_window_fixture.h"
#include "tests/support/box_lines.h"
#include "tests/support/database_test.h"

#include "notes/delivery_date_text.h"
#include "report/class_registry.h"
#include "report/print_template.h"
#include "report/report_object_holder.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace desk::test {
namespace {

// Turns UTF-8 literals into QString for comparison with the text read from the PDF.
QString u(const std::string& utf8) { return QString::fromStdString(utf8); }

const std::string kEngineModule = DESK_BINARY_DIR "/engine/libgregn6.so";

// previews stays 0 and preview_pages -1 when no preview appeared; pdf stays empty (no pages)
// unless the report was exported.
struct Printed {
    int previews = 0;
    int preview_pages = -1;
    PdfText pdf;
};

class PrintDeliveryNoteTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // A fatal failure in the base setup stops here, before any database or window step.
        if (HasFatalFailure())
            return;
        // Row id 1 supplies the firm's name and address for the header; the operator's name is
        // stored as GBK, like the program's other texts.
        database->execute("UPDATE `打印信息` SET `公司名称`='精工五金', `公司地址`='星湖街88号' WHERE `id`=1");
        program_state().operator_account = gbk("李四");
        ASSERT_TRUE(register_class("GridppReport", kEngineModule));
        ASSERT_NE(open_delivery_note_window(), nullptr);
        // A fixed date makes the printed date predictable: 2024-03-05 prints as 2024年3月5日.
        control_as<QDateEdit>(delivery_note_window, "日期框_送货日期")->setDate(QDate(2024, 3, 5));
    }
    void TearDown() override { close_all_windows(); }

    // Clicks 打印, closes the preview once it shows, and reads back what the report holds.
    Printed print()
    {
        Printed printed;
        {
            // The catcher only lives while 打印 is clicked: the modal preview runs inside the click,
            // and the catcher's timer notes it and closes it there.
            PreviewCatcher catcher;
            click_toolbar("打印");
            printed.previews = catcher.previews_shown();
            printed.preview_pages = catcher.last_page_count();
        }
        // Exports only when a preview showed and the holder has an engine object, so a refused
        // print leaves pdf empty.
        if (printed.previews > 0 && program_state().report_object && program_state().report_object->holds_object()) {
            const QString path = dir.filePath(QStringLiteral("printed.pdf"));
            EXPECT_TRUE(program_state().report_object->object()->ExportPdf(path));
            printed.pdf = read_pdf_text(path);
        }
        return printed;
    }

    void type_line(int row)
    {
        const std::string r = std::to_string(row);
        // Fills grid columns 1 to 6 with text tagged by the row, e.g. row 3 gives XS3, KH3, WL3,
        // 螺丝3, 30, 注3.
        const std::string cells[] = {"XS" + r, "KH" + r, "WL" + r, "螺丝" + r, r + "0", "注" + r};
        for (int c = 1; c <= 6; ++c)
            type_cell(row, c, cells[c - 1]);
    }

    // The 序号 column of the rows printed above the footer.
    static QStringList printed_numbers(const Printed& printed)
    {
        QStringList numbers;
        // printed_record_rows returns -1 when the footer is not found, which gives an empty list.
        for (int row = 1; row <= printed_record_rows(printed.pdf); ++row)
            numbers << printed.pdf.text_in(0, grid_cell(row, 0));
        return numbers;
    }

    QTemporaryDir dir;
};

TEST_F(PrintDeliveryNoteTest, NoteWithoutLinesPrintsHeaderFiveBlankRowsAndFooter)
{
    type_box("编辑框_客户名称", "宏达机械");
    type_box("编辑框_客户地址", "莘庄工业区1号");
    type_box("编辑框_客户代号", "C01");
    type_box("编辑框_送货单号", "1800001");
    const Printed printed = print();
    ASSERT_EQ(printed.previews, 1);
    EXPECT_EQ(printed.preview_pages, 1);
    ASSERT_EQ(printed.pdf.pages.size(), 1u);
    const PdfText& pdf = printed.pdf;
    EXPECT_EQ(pdf.text_in(0, header_box(0, 0, 20.611, 0.79375)), u("精工五金"));
    EXPECT_EQ(pdf.text_in(0, header_box(0, 0.79375, 20.611, 1.00542)), u("星湖街88号"));
    EXPECT_EQ(pdf.text_in(0, header_box(2.01083, 2.19604, 8.59896, 0.79375)), u("宏达机械"));
    EXPECT_EQ(pdf.text_in(0, header_box(2.01083, 2.98979, 12.5942, 0.820208)), u("莘庄工业区1号"));
    EXPECT_EQ(pdf.text_in(0, header_box(16.1925, 2.98979, 3.01625, 0.79375)), u("2024年3月5日"));
    EXPECT_EQ(pdf.text_in(0, header_box(16.219, 2.2225, 2.98979, 0.79375)), u("C01-1800001"));
    // The footer follows the title row and five records: six rows of 0.79375 cm below the header,
    // plus the caption's offset.
    const double footer_top = kTopMargin + kHeaderHeight + 6 * kRowHeight + 0.185208;
    EXPECT_EQ(pdf.text_in(0, cm_rect(kLeftMargin + 6.58813, footer_top, 3.01625, 0.608542)), u("李四"));
    // Five records and all five blank: an empty note is padded to five rows.
    EXPECT_EQ(printed_record_rows(pdf), 5);
    for (int row = 1; row <= 5; ++row)
        EXPECT_EQ(grid_row_texts(pdf, row).join(QString()), QString()) << "row " << row;
}

TEST_F(PrintDeliveryNoteTest, CountedLinesBecomeRecordsNumberedByTheirGridRow)
{
    struct Case {
        const char* name;
        std::vector<int> lines;
        QStringList numbers;  // the 序号 column, blank records included
    };
    // Records take their grid row's number, not their position; fewer than five lines are padded
    // with blank records, and eight lines print eight with no padding.
    const Case cases[] = {
        {"rows 1 and 3", {1, 3}, {u("1"), u("3"), {}, {}, {}}},
        {"rows 1 to 3", {1, 2, 3}, {u("1"), u("2"), u("3"), {}, {}}},
        {"five lines", {1, 2, 3, 4, 5}, {u("1"), u("2"), u("3"), u("4"), u("5")}},
        {"eight lines", {1, 2, 3, 4, 5, 6, 7, 8},
         {u("1"), u("2"), u("3"), u("4"), u("5"), u("6"), u("7"), u("8")}},
        {"rows 2, 6 and 8", {2, 6, 8}, {u("2"), u("6"), u("8"), {}, {}}},
    };
    for (const Case& c : cases) {
        // The grid is cleared for each case, so only that case's lines are printed.
        reset_line_grid();
        for (int row : c.lines)
            type_line(row);
        const Printed printed = print();
        ASSERT_EQ(printed.previews, 1) << c.name;
        EXPECT_EQ(printed_numbers(printed), c.numbers) << c.name;
    }
    // A record carries its row's cells in the template's columns, the unit box's text with them.
    EXPECT_EQ(grid_row_texts(print().pdf, 3),
              (QStringList{u("8"), u("XS8"), u("KH8"), u("WL8"), u("螺丝8"), u("80"), u("PCS"), u("注8")}));
}

TEST_F(PrintDeliveryNoteTest, OnlyTheSalesNumberDecidesWhetherARowIsALine)
{
    // Row 1 has a customer number and a name but no sales number, so it is not a line; row 2's
    // sales number is a space, so it is record 1 and numbered 2.
    type_cell(1, 2, "KH1");
    type_cell(1, 4, "只有名称");
    type_cell(2, 1, " ");  // a lone space is a line: nothing is trimmed
    type_cell(2, 4, "空格单号");
    const Printed printed = print();
    EXPECT_EQ(printed_numbers(printed), (QStringList{u("2"), {}, {}, {}, {}}));
    EXPECT_EQ(printed.pdf.text_in(0, grid_cell(1, 4)), u("空格单号"));
    EXPECT_EQ(printed.pdf.text_in(0, QRectF(QPointF(0, 0), printed.pdf.pages[0])).contains(u("只有名称")), false);
}

// "打印" clicked while a cell's editor is still open prints what the user typed there.
TEST_F(PrintDeliveryNoteTest, ACellStillBeingTypedIntoPrints)
{
    grid()->setCurrentCell(1, 1);
    // The editor stays open and its text is never committed, so print must take the text from the
    // open editor.
    grid()->editItem(grid()->item(1, 1));
    auto* editor = qobject_cast<QLineEdit*>(grid()->indexWidget(grid()->currentIndex()));
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("正在输入"));
    const Printed printed = print();
    EXPECT_EQ(printed_numbers(printed), (QStringList{u("1"), {}, {}, {}, {}}));
    EXPECT_EQ(printed.pdf.text_in(0, grid_cell(1, 1)), u("正在输入"));
}

TEST_F(PrintDeliveryNoteTest, OrderNumberIsCustomerCodeHyphenNoteNumber)
{
    // Printed words joined by one space: a space dropped or added around the hyphen shows.
    const std::pair<std::pair<std::string, std::string>, std::string> cases[] = {
        {{"C01", "1800001"}, "C01-1800001"}, {{"", ""}, "-"}, {{"A 7", ""}, "A 7-"}, {{"", "9 9"}, "-9 9"}};
    // The same window is reused: each case retypes both boxes and prints again.
    for (const auto& [boxes, expected] : cases) {
        type_box("编辑框_客户代号", boxes.first);
        type_box("编辑框_送货单号", boxes.second);
        const Printed printed = print();
        // pdftotext splits words at spaces, so joining with one space rebuilds the text, e.g. "A
        // 7" and "" read back as "A 7-".
        EXPECT_EQ(printed.pdf.text_in(0, header_box(16.219, 2.2225, 2.98979, 0.79375), QStringLiteral(" ")), u(expected))
            << expected;
    }
}

TEST_F(PrintDeliveryNoteTest, FirmFieldsPrintEmptyWithoutAPrintInformationRow)
{
    // With no row in the table, the firm's fields are empty; the box's height 1.79917 cm covers
    // both firm rows (0.79375 + 1.00542).
    database->execute("DELETE FROM `打印信息`");
    type_box("编辑框_客户名称", "宏达机械");
    type_line(1);
    const Printed printed = print();
    ASSERT_EQ(printed.previews, 1);
    EXPECT_EQ(printed.pdf.text_in(0, header_box(0, 0, 20.611, 1.79917)), QString());
    EXPECT_EQ(printed.pdf.text_in(0, header_box(2.01083, 2.19604, 8.59896, 0.79375)), u("宏达机械"));
    EXPECT_EQ(printed_numbers(printed).first(), u("1"));
}

TEST_F(PrintDeliveryNoteTest, DateIsTheDateBoxsDateAndUnitTheBoxAtPrintTime)
{
    // The text box gets other text, yet the printed date follows the date control set in SetUp.
    type_box("编辑框_送货日期", "手改的日期");
    type_line(1);
    type_line(2);
    Printed printed = print();
    EXPECT_EQ(printed.pdf.text_in(0, header_box(16.1925, 2.98979, 3.01625, 0.79375)),
              u(gbk_to_utf8(delivery_date_text(QDate(2024, 3, 5)))));
    EXPECT_EQ(printed.pdf.text_in(0, grid_cell(2, 6)), u("PCS"));

    // The unit box is read at each print: both records show 箱, and the blank third record shows no
    // unit.
    type_box("编辑框_单位", "箱");
    printed = print();
    EXPECT_EQ(printed.pdf.text_in(0, grid_cell(1, 6)), u("箱"));
    EXPECT_EQ(printed.pdf.text_in(0, grid_cell(2, 6)), u("箱"));
    EXPECT_EQ(printed.pdf.text_in(0, grid_cell(3, 6)), QString());  // a blank record has no unit
}

TEST_F(PrintDeliveryNoteTest, PrintingAgainShowsOnlyTheNoteOnScreenAndStoresNothing)
{
    for (int row = 1; row <= 6; ++row)
        type_line(row);
    // Six lines fit on one preview page.
    EXPECT_EQ(print().preview_pages, 1);
    reset_line_grid();
    type_cell(4, 1, "第二张");
    const Printed second = print();
    // The second print shows only grid row 4 from the new grid, with nothing of the first note.
    EXPECT_EQ(printed_numbers(second), (QStringList{u("4"), {}, {}, {}, {}}));
    EXPECT_FALSE(second.pdf.text_in(0, QRectF(QPointF(0, 0), second.pdf.pages[0])).contains(u("XS1")));
    // Printing stores no rows in 打印送货单.
    EXPECT_EQ(database->value("SELECT COUNT(*) FROM `打印送货单`"), "0");
}

TEST_F(PrintDeliveryNoteTest, NoPreviewWhenTheConnectionFails)
{
    // Messages from setup are cleared so only this print's message counts.
    recorder.clear();
    program_state().database_password = gbk("wrong password");
    type_line(1);
    const Printed printed = print();
    EXPECT_EQ(printed.previews, 0);
    EXPECT_EQ(recorder.messages().size(), 1u);  // only the connection's own message
}

// A header that could not be read is not printed as an empty one: the note would look complete.
TEST_F(PrintDeliveryNoteTest, NoPreviewWhenTheFirmsHeaderCannotBeRead)
{
    recorder.clear();
    // Renaming the table makes reading the header fail; it is renamed back before the checks, so
    // later tests find it.
    database->execute("RENAME TABLE 打印信息 TO 打印信息_暂存");
    type_line(1);
    const Printed printed = print();
    database->execute("RENAME TABLE 打印信息_暂存 TO 打印信息");
    EXPECT_EQ(printed.previews, 0);
    EXPECT_EQ(recorder.messages(), std::vector<std::string>{"未能读取打印信息，无法打印，请重试！"});
}

TEST_F(PrintDeliveryNoteTest, EngineThatCannotBeCreatedIsToldToTheUser)
{
    recorder.clear();
    // Emptying the holder forces the next print to create the engine from the registry, which now
    // points at a file that does not exist.
    program_state().report_object->hold(nullptr, nullptr);
    ASSERT_TRUE(register_class("GridppReport", dir.filePath(QStringLiteral("missing.so")).toStdString()));
    EXPECT_EQ(print().previews, 0);
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_NE(recorder.messages()[0].find("打印控件"), std::string::npos) << recorder.messages()[0];

    // Registered again, the next print creates the engine and prints.
    ASSERT_TRUE(register_class("GridppReport", kEngineModule));
    // With the real module registered again, the following print creates the engine and shows the
    // preview.
    EXPECT_EQ(print().previews, 1);
}

TEST_F(PrintDeliveryNoteTest, TemplateComesFromTheHiddenBox)
{
    // The hidden box holds the template split into the box's lines.
    EXPECT_EQ(control_text(delivery_note_window, "编辑框_打印模板"), as_box_lines(print_template()));

    // A damaged template is reported instead of a preview of nothing.
    recorder.clear();
    set_control_text(delivery_note_window, "编辑框_打印模板", gbk("不是模板"));
    EXPECT_EQ(print().previews, 0);
    ASSERT_EQ(recorder.messages().size(), 1u);
    // rfind with position 0 tests whether the message starts with 打印模板有误.
    EXPECT_EQ(recorder.messages()[0].rfind("打印模板有误", 0), 0u) << recorder.messages()[0];
}

}  // namespace
}  // namespace desk::test
