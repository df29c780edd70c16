// Picking a customer into the open delivery note, as the user does: a press on the note's
// customer-name box opens the customer window modally, a double-click picks and closes it.
#include "customer_window_fixture.h"

#include "db/connection.h"
#include "notes/delivery_note_handlers.h"
#include "notes/delivery_note_window.h"
#include "notes/line_grid.h"
#include "tests/support/failing_statement.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>
#include <functional>

namespace desk::test {
namespace {

// A double-click as the mouse makes it: press and release, then the second press.
void double_click_line(int index)
{
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, line_centre(index));
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, line_centre(index));
    if (find_window(customer_window))
        QTest::mouseRelease(list()->viewport(), Qt::LeftButton, {}, line_centre(index));
}

std::string note_box(const char* name)
{
    return gbk_to_utf8(control_text(delivery_note_window, name));
}

class CustomerPickTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        program_state().operator_account = gbk("王五");
        database->execute("INSERT INTO 客户资料(客户名称, 客户地址, 联系人, 联系电话, 客户代号) VALUES "
                          "('甲公司', '深圳', '', '', 'A01'), ('乙公司', '广州', '', '', 'B02'), "
                          "('丙公司', '上海', '', '', 'O\\'K')");
    }
    void TearDown() override { close_all_windows(); }

    // Presses the note's customer-name box; the customer window opens modally and runs the
    // steps. Should the steps leave it open, it is closed so the press returns.
    void with_customer_window(const std::function<void()>& steps)
    {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            ran = true;
            if (find_window(customer_window))
                steps();
            if (QWidget* w = find_window(customer_window))
                destroy_window(w);
        });
        QTest::mouseClick(control_as<QLineEdit>(delivery_note_window, "编辑框_客户名称"), Qt::LeftButton);
        EXPECT_TRUE(ran);
        EXPECT_EQ(find_window(customer_window), nullptr);
    }

    // In the customer window: list everyone and double-click the customer of that code.
    static void pick(const std::string& code)
    {
        press("按钮_查询全部");
        for (int i = 0; i < line_count(); ++i)
            if (shown_text(list(), i, 5).toStdString() == code) {
                double_click_line(i);
                return;
            }
        ADD_FAILURE() << "no customer " << code;
    }

    std::string picked_number(const std::string& code)
    {
        with_customer_window([&] {
            pick(code);
            EXPECT_EQ(find_window(customer_window), nullptr) << "the pick closes the customer window";
        });
        return note_box("编辑框_送货单号");
    }
};

TEST_F(CustomerPickTest, PickFillsCustomerAndNumberAndLeavesTheRestOfTheNote)
{
    ASSERT_NE(open_window(delivery_note_window_definition), nullptr);
    set_control_text(delivery_note_window, "编辑框_单位", "KG");
    control_as<QDateEdit>(delivery_note_window, "日期框_送货日期")->setDate(QDate(2025, 6, 1));
    set_grid_cell_text(line_grid(), 2, 1, "S2");
    set_grid_cell_text(line_grid(), 2, 4, gbk("螺丝"));
    set_control_text(delivery_note_window, "编辑框_送货单号", "old");

    EXPECT_EQ(picked_number("A01"), "1800001");
    EXPECT_EQ(note_box("编辑框_客户名称"), "甲公司");
    EXPECT_EQ(note_box("编辑框_客户地址"), "深圳");
    EXPECT_EQ(note_box("编辑框_客户代号"), "A01");
    EXPECT_EQ(note_box("编辑框_单位"), "KG");
    EXPECT_EQ(note_box("编辑框_制表人"), "王五");
    EXPECT_EQ(note_box("编辑框_送货日期"), "2025年6月1日");
    EXPECT_EQ(grid_cell_text(line_grid(), 2, 1), "S2");
    EXPECT_EQ(grid_cell_text(line_grid(), 2, 4), gbk("螺丝"));
    EXPECT_TRUE(recorder.messages().empty());

    // Another customer replaces name, address, code and number.
    EXPECT_EQ(picked_number("B02"), "1800001");
    EXPECT_EQ(note_box("编辑框_客户名称"), "乙公司");
    EXPECT_EQ(note_box("编辑框_客户地址"), "广州");
}

// The number follows the notes stored for the code, whatever the other customers have, and
// stays until a note of that customer is saved.
TEST_F(CustomerPickTest, TheNextNumberIsTheGreatestStoredForTheCodePlusOne)
{
    database->execute("INSERT INTO 打印送货单(送货单号, 客户代号, 销售单号) VALUES "
                      "('1800001', 'A01', 'S'), ('1800001', 'A01', 'S'), ('1800002', 'B02', 'S'), "
                      "('1800009', 'B02', 'S'), ('1800005', 'O\\'K', 'S'), ('1900000', 'A0', 'S')");
    ASSERT_NE(open_window(delivery_note_window_definition), nullptr);
    EXPECT_EQ(picked_number("A01"), "1800002");
    EXPECT_EQ(picked_number("A01"), "1800002");
    EXPECT_EQ(picked_number("B02"), "1800010");
    EXPECT_EQ(picked_number("O'K"), "1800006");
}

// Numbers are compared as numbers: as text, "999" would outrank "1000" and the next number
// would repeat a stored one. Texts that are no plain number are read as far as they are one.
TEST_F(CustomerPickTest, StoredNumbersAreOrderedAsNumbers)
{
    const struct {
        std::vector<std::string> stored;
        std::string next;
    } cases[] = {
        {{"999", "1000", "998"}, "1001"},
        {{"0099", "98"}, "100"},
        {{"9999999999999999999"}, "10000000000000000000"},
        {{"12.5", "3"}, "13.5"},
        {{"abc"}, "1"},
        {{}, "1800001"},
    };
    int code = 0;
    for (const auto& c : cases) {
        const std::string customer = "N" + std::to_string(code++);
        for (const std::string& number : c.stored)
            database->execute("INSERT INTO 打印送货单(送货单号, 客户代号) VALUES ('" + number + "', '" + customer + "')");
        ASSERT_TRUE(connect_database());
        EXPECT_EQ(next_note_number(customer).value_or("no answer"), c.next) << customer;
        close_database();
    }
}

TEST_F(CustomerPickTest, WithoutAConnectionThePickWritesTheCustomerAndKeepsTheWindowOpen)
{
    ASSERT_NE(open_window(delivery_note_window_definition), nullptr);
    set_control_text(delivery_note_window, "编辑框_送货单号", "1800777");
    const std::string password = program_state().database_password;
    bool still_open = false;
    with_customer_window([&] {
        press("按钮_查询全部");
        program_state().database_password = "wrong";
        double_click_line(0);  // 丙公司, highest id
        still_open = find_window(customer_window) != nullptr;
    });
    program_state().database_password = password;
    EXPECT_TRUE(still_open);
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_EQ(recorder.messages()[0].rfind("连接服务器失败404！ ", 0), 0u);
    EXPECT_EQ(note_box("编辑框_客户名称"), "丙公司");
    EXPECT_EQ(note_box("编辑框_客户地址"), "上海");
    EXPECT_EQ(note_box("编辑框_客户代号"), "O'K");
    EXPECT_EQ(note_box("编辑框_送货单号"), "1800777");
}

// A failed read of the stored numbers never passes for "no notes yet": the pick stops as when
// the connection cannot be opened, and says so.
TEST_F(CustomerPickTest, AFailedReadOfTheStoredNumbersKeepsTheNumberAndTheCustomerWindow)
{
    database->execute("INSERT INTO 打印送货单(送货单号, 客户代号, 销售单号) VALUES ('1800001', 'A01', 'S'), "
                      "('1800005', 'A01', 'S')");
    ASSERT_NE(open_window(delivery_note_window_definition), nullptr);
    for (const StatementFailure& failure : statement_failures) {
        SCOPED_TRACE(failure.what);
        recorder.clear();
        set_control_text(delivery_note_window, "编辑框_送货单号", "1800777");
        set_control_text(delivery_note_window, "编辑框_客户名称", "");
        bool still_open = false;
        with_customer_window([&] {
            press("按钮_查询全部");
            int line = -1;
            for (int i = 0; i < line_count(); ++i)
                if (shown_text(list(), i, 5) == QStringLiteral("A01"))
                    line = i;
            ASSERT_GE(line, 0);
            FailingStatement failing(*database, failure, "select 送货单号 from 打印送货单", "打印送货单");
            double_click_line(line);
            still_open = find_window(customer_window) != nullptr;
        });
        EXPECT_TRUE(still_open);
        EXPECT_EQ(recorder.messages(), Messages{"未能读取该客户的送货单号，请重新选择！"});
        EXPECT_EQ(note_box("编辑框_客户名称"), "甲公司");
        EXPECT_EQ(note_box("编辑框_客户代号"), "A01");
        EXPECT_EQ(note_box("编辑框_送货单号"), "1800777");
    }
    // Once the read succeeds the number follows the stored ones.
    EXPECT_EQ(picked_number("A01"), "1800006");
}

TEST_F(CustomerPickTest, WithoutASelectionOrWithoutAnOpenNoteADoubleClickDoesNothing)
{
    // Opened from the main menu: no delivery note is open.
    ASSERT_NE(open_window(customer_window_definition), nullptr);
    press("按钮_查询全部");
    select_line(0);
    customer_list_double_clicked();
    EXPECT_NE(find_window(customer_window), nullptr);
    close_all_windows();

    ASSERT_NE(open_window(delivery_note_window_definition), nullptr);
    bool still_open = false;
    with_customer_window([&] {
        press("按钮_查询全部");
        list()->clearSelection();
        customer_list_double_clicked();
        still_open = find_window(customer_window) != nullptr;
    });
    EXPECT_TRUE(still_open);
    EXPECT_EQ(note_box("编辑框_客户名称"), "");
    EXPECT_EQ(note_box("编辑框_送货单号"), "");
    EXPECT_TRUE(recorder.messages().empty());
}

}  // namespace
}  // namespace desk::test
