// A customer kept and a delivery note saved, from the sign-in on: the customer added in its
// window, the note opened from the main menu, the customer picked into it, three lines typed,
// the note saved once and refused the second time.
#include "app/start_program.h"
#include "platform/controls.h"
#include "platform/windows.h"
#include "tests/app/program_driver.h"
#include "tests/e2e/e2e_support.h"
#include "tests/e2e/stuck_flow_guard.h"
#include "tests/e2e/user_actions.h"
#include "tests/support/test_database.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace desk::test {
namespace {

// Window type names that find_window, control and working_in look up; each step's condition tests
// them, so a step acts only once its window is the one being worked in.
const char* const kCustomer = "CustomerWindow";
const char* const kNote = "DeliveryNoteWindow";
const char* const kSearch = "NoteSearchWindow";

// Reads a line edit as UTF-8 text. A missing box gives the marker "<no box>", so the check on the
// picked values fails and shows a readable value instead of dereferencing null.
std::string box_text(const char* window, const char* box)
{
    auto* edit = control_as<QLineEdit>(window, box);
    return edit ? edit->text().toStdString() : std::string("<no box>");
}

// One grid line to type. row is the grid row, and cell index c goes into grid column c + 1, so the
// six cells fill columns 1 to 6. An empty cell is skipped and is later expected back as an empty
// string.
struct Line {
    int row;
    std::vector<std::string> cells;  // 销售单号, 客户单号, 存货编号, 名称, 数量, 备注
};

// Rows 1, 3 and 4 leave row 2 blank. The table is checked for exactly three rows in id order, so a
// blank grid row must never become a stored row.
const std::vector<Line> kLines = {
    {1, {"XS2401", "PO-88", "WL-001", "十字螺丝 M3×8", "2000", "加急"}},
    {3, {"XS2402", "PO-89", "WL-017", "弹簧垫片", "500", ""}},
    {4, {"XS2403", "", "WL-020", "六角螺母", "1200", "分两箱"}},
};

TEST(EndToEnd, CustomerAddedThenPickedIntoADeliveryNoteSavedOnlyOnce)
{
    DESK_REQUIRE_TEST_SERVER();
    ASSERT_TRUE(on_x_server()) << "run under Xvfb with QT_QPA_PLATFORM=xcb";
    // The world must outlive start_program, since sign_in_step captures it by reference.
    E2eWorld world;
    const std::string name = "深圳市乗风电子有限公司";
    const std::string address = "深圳市宝安区福永街道凤凰工业区8栋";
    // Each action sets stage first, and the guard holds it by reference, so a stuck flow reports
    // the last stage that was begun.
    std::string stage = "sign-in";
    std::string customer_shot, note_shot, search_shot;
    bool maximised = false;
    std::vector<std::string> picked;  // name, address, code, number

    // Gives the flow 240 seconds. After that the guard records a failure and closes the windows
    // left, so start_program returns.
    StuckFlowGuard guard(240, stage);
    ProgramDriver driver({
        sign_in_step(world),
        {[] { return working_in("MainWindow") && !find_window("LoginWindow"); },
         [&] {
             stage = "customer window from the menu";
             choose_menu_item("菜单_基本资料", "菜单项_设置客户资料");
         }},
        {[] { return working_in(kCustomer); },
         [&] {
             stage = "customer added and listed";
             click_and_type(control(kCustomer, "编辑框_客户名称"), name);
             click_and_type(control(kCustomer, "编辑框_客户地址"), address);
             click_and_type(control(kCustomer, "编辑框_联系人"), "陈先生");
             click_and_type(control(kCustomer, "编辑框_联系电话"), "0755-27351234");
             click_and_type(control(kCustomer, "编辑框_客户代号"), "C01");
             click_button(kCustomer, "按钮_新增");  // its message box is closed by the driver
             click_button(kCustomer, "按钮_查询全部");
             customer_shot = save_screenshot(find_window(kCustomer), "customer_window_listed");
             // Closing the customer window is what makes the next condition (main window, no
             // customer window) true.
             find_window(kCustomer)->close();
         }},
        {[] { return working_in("MainWindow") && !find_window(kCustomer); },
         [&] {
             stage = "delivery note from the menu";
             choose_menu_item("菜单_单据打印", "菜单项_送货单");
         }},
        {[] { return working_in(kNote); },
         [&] {
             stage = "customer window from the note";
             maximised = find_window(kNote)->isMaximized();
             // Clicking the note's customer-name box is expected to open the customer window over
             // the note. The next step waits for both windows.
             QTest::mouseClick(control(kNote, "编辑框_客户名称"), Qt::LeftButton);
         }},
        {[] { return working_in(kCustomer) && find_window(kNote); },
         [&] {
             stage = "customer picked";
             // Lists all customers and double-clicks the line whose code column is C01. This is
             // expected to close the customer window and fill the note's customer boxes.
             pick_customer("C01");
         }},
        {[] { return working_in(kNote) && !find_window(kCustomer); },
         [&] {
             stage = "lines typed and saved";
             // Read once the customer window has gone, so these boxes hold what the pick put into
             // the note.
             picked = {box_text(kNote, "编辑框_客户名称"), box_text(kNote, "编辑框_客户地址"),
                       box_text(kNote, "编辑框_客户代号"), box_text(kNote, "编辑框_送货单号")};
             auto* grid = control_as<QTableWidget>(kNote, "高级表格");
             for (const Line& line : kLines)
                 for (int c = 0; c < 6; ++c)
                     if (!line.cells[c].empty())
                         type_into_cell(grid, line.row, c + 1, line.cells[c]);
             note_shot = save_screenshot(find_window(kNote), "delivery_note_window");
             // Saved twice on purpose. The first save shows 保存成功！ and the second shows the refusal
             // of a repeated note number, and the table must still hold one row per line.
             click_note_toolbar("保存");
             click_note_toolbar("保存");
             // 打开 is expected to open the note search window, where the next step lists the saved
             // lines.
             click_note_toolbar("打开");
         }},
        {[] { return working_in(kSearch); },
         [&] {
             stage = "saved lines listed";
             click_button(kSearch, "按钮_查询全部");
             search_shot = save_screenshot(find_window(kSearch), "note_search_window_listed");
             find_window(kSearch)->close();
         }},
        {[] { return working_in(kNote) && !find_window(kSearch); },
         [&] {
             stage = "note window closed";
             find_window(kNote)->close();
         }},
        {[] { return working_in("MainWindow") && !find_window(kNote); },
         [&] {
             stage = "main window closed";
             find_window("MainWindow")->close();
         }},
    });
    // Returns once the last step closes the main window, or once the guard has closed every window
    // left.
    EXPECT_EQ(start_program(), 0);

    // These are the message boxes in the order they appeared: sign-in, customer added, first save,
    // refused second save.
    EXPECT_EQ(driver.messages, (std::vector<std::string>{"登录成功", "添加成功 刷新查看！", "保存成功！",
                                                         "重复的单号，无法重复保存！请新增"}));
    EXPECT_GT(QFileInfo(QString::fromStdString(customer_shot)).size(), 0);
    EXPECT_GT(QFileInfo(QString::fromStdString(note_shot)).size(), 0);
    EXPECT_GT(QFileInfo(QString::fromStdString(search_shot)).size(), 0);
    EXPECT_TRUE(maximised);
    // The note took the picked customer's name, address and code, plus note number 1800001.
    EXPECT_EQ(picked, (std::vector<std::string>{name, address, "C01", "1800001"}));

    EXPECT_EQ(world.database->rows("SELECT 客户名称, 客户地址, 联系人, 联系电话, 客户代号 FROM 客户资料"),
              (std::vector<std::vector<std::string>>{{name, address, "陈先生", "0755-27351234", "C01"}}));
    const auto stored = world.database->rows(
        "SELECT 送货单号, 客户名称, 客户地址, 客户代号, 制表人, 销售单号, 客户单号, 存货编号, 名称, 数量, 备注 "
        "FROM 打印送货单 ORDER BY id");
    // Exactly three rows show that the second save added nothing and that blank grid row 2 was
    // skipped.
    ASSERT_EQ(stored.size(), kLines.size()) << "one row per typed line, saved once";
    for (std::size_t i = 0; i < kLines.size(); ++i) {
        // Each stored row repeats the note's header fields and the world's account as 制表人, then
        // the six cells of its line.
        std::vector<std::string> expected{"1800001", name, address, "C01", world.account};
        expected.insert(expected.end(), kLines[i].cells.begin(), kLines[i].cells.end());
        EXPECT_EQ(stored[i], expected) << "line of grid row " << kLines[i].row;
    }
}

}  // namespace
}  // namespace desk::test
