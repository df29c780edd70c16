// The six windows as the program loads them, compared control by control with the forms'
// tables: object name, kind, caption or initial text, place and size, the window's title,
// place, size and background.
#include "app/main/main_window.h"
#include "app/program_state.h"
#include "app/settings.h"
#include "masterdata/customer_window.h"
#include "masterdata/print_info_window.h"
#include "notes/delivery_note_window.h"
#include "notes/note_search_window.h"
#include "platform/gbk.h"
#include "platform/windows.h"
#include "tests/forms/form_table.h"
#include "tests/login/login_fixture.h"
#include "tests/support/database_test.h"
#include "tests/support/list_view_reading.h"
#include "tests/support/test_service.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTableWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QTableView>
#include <gtest/gtest.h>

namespace desk::test {
namespace {

const QColor kBlue(100, 149, 237);

// The expected names and texts are UTF-8 literals; this turns them into QStrings.
QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// Builds an expected list from UTF-8 literals and keeps their order, so each comparison also
// checks that order.
QStringList texts(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* t : list)
        out << u(t);
    return out;
}

class Forms : public ::testing::Test {
protected:
    // Closes the windows a test has opened, so that the next test's lookups by name cannot meet
    // them.
    void TearDown() override { close_all_windows(); }
};

TEST_F(Forms, LoginWindow)
{
    // The run directory and the test service live until the end of the test, so they outlast the
    // checks on the login window.
    TempRunDirectory run_dir;
    TestService service;
    service.use_for_program();
    QWidget* window = open_login_window();
    // The expected hint keeps the form's CRLF pairs and double spaces, and ends with
    // settings().home_page, so it follows whatever the settings hold.
    const std::string hint = "请用注册的账号登陆 （不支持  中文）\r\n\r\n账号注册:" + settings().home_page;
    // The background sample at 3,740 lies below the 725-pixel-high picture label and left of the
    // shape box, which starts at x 496.
    expect_form(window, {"LoginWindow", "登陆窗口", {50, 50, 1315, 753}, QColor(230, 230, 230), {3, 740},
                         {
                             {"图片框1", "QLabel", "LoginWindow", {8, 0, 485, 725}, ""},
                             {"透明标签_登陆", "QLabel", "图片框1", {56, 400, 176, 72}, ""},
                             {"透明标签2", "QLabel", "图片框1", {-1, 480, 480, 64}, hint},
                             {"透明标签_注册", "QLabel", "图片框1", {56, 576, 368, 104}, ""},
                             {"编辑框_账号", "QLineEdit", "LoginWindow", {115, 195, 309, 45}, ""},
                             {"编辑框_密码", "QLineEdit", "LoginWindow", {115, 320, 309, 45}, ""},
                             {"外形框1", "QFrame", "LoginWindow", {496, 0, 832, 727}, ""},
                             // Placed into the shape box by the created handler: its width plus 20.
                             {"超文本浏览框1", "QTextBrowser", "外形框1", {0, 0, 852, 727}, std::nullopt},
                         }});
    // A null window has already failed fatally in expect_form; returning here avoids dereferencing
    // it below.
    if (HasFatalFailure())
        return;
    // These two properties are not in the table: the password box masks what is typed, and the
    // browser is disabled.
    EXPECT_EQ(window->findChild<QLineEdit*>(u("编辑框_密码"))->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(window->findChild<QTextBrowser*>(u("超文本浏览框1"))->isEnabled());
}

TEST_F(Forms, MainWindow)
{
    // qobject_cast yields null if the window is not a QMainWindow, and expect_form then reports
    // the null window.
    auto* window = qobject_cast<QMainWindow*>(open_window(main_window_definition));
    // There are no control rows: only the title, the place and the blue at 500,400 are checked
    // here.
    expect_form(window, {"MainWindow", "主程序", {50, 50, 1050, 669}, kBlue, {500, 400}, {}});
    if (HasFatalFailure())
        return;
    // No control: the client area below the menu bar is empty.
    EXPECT_TRUE(window->centralWidget()->findChildren<QWidget*>().isEmpty());
    std::vector<QStringList> menus;
    // Builds one list per menu in the menu bar: the menu's title first, then the texts of its
    // items.
    for (QAction* top : window->menuBar()->actions()) {
        QStringList menu{top->text()};
        // Each menu-bar action is taken to carry a menu; its items are appended to the same list
        // after the title.
        for (QAction* item : top->menu()->actions())
            menu << item->text();
        menus.push_back(menu);
    }
    // Two menus in menu-bar order, each given as its title followed by its items.
    EXPECT_EQ(menus, (std::vector<QStringList>{texts({"基本资料", "基本信息", "设置客户资料"}), texts({"单据打印", "送货单"})}));
}

TEST_F(Forms, DeliveryNoteWindow)
{
    // The operator account is stored as GBK bytes and is expected back as the text 李四 in the 制表人
    // box.
    program_state().operator_account = gbk("李四");
    QWidget* window = open_window(delivery_note_window_definition);
    ASSERT_NE(window, nullptr);
    // The expected date is the day the test runs, written without leading zeros: month 3, day 7
    // gives 3月7日, not 03月07日.
    const QDate today = QDate::currentDate();
    const std::string today_text = std::to_string(today.year()) + "年" + std::to_string(today.month()) + "月" +
                                   std::to_string(today.day()) + "日";
    // The seven header boxes are kept in their own vector, so that their colours can be checked
    // again after expect_form.
    const std::vector<ControlRow> boxes{
        {"编辑框_送货单号", "QLineEdit", "DeliveryNoteWindow", {128, 39, 150, 32}, ""},
        {"编辑框_送货日期", "QLineEdit", "DeliveryNoteWindow", {352, 39, 136, 32}, today_text},
        {"编辑框_制表人", "QLineEdit", "DeliveryNoteWindow", {600, 41, 150, 32}, "李四"},
        {"编辑框_客户名称", "QLineEdit", "DeliveryNoteWindow", {128, 89, 150, 32}, ""},
        {"编辑框_客户地址", "QLineEdit", "DeliveryNoteWindow", {352, 89, 150, 32}, ""},
        {"编辑框_单位", "QLineEdit", "DeliveryNoteWindow", {600, 89, 150, 32}, "PCS"},
        {"编辑框_客户代号", "QLineEdit", "DeliveryNoteWindow", {128, 136, 150, 32}, ""},
    };
    // The rows that depend on the running window are built here: the grid's width is read from the
    // window after it has maximised.
    std::vector<ControlRow> controls{
        {"工具条1", "QToolBar", "DeliveryNoteWindow", {8, 8, 1434, 72}, ""},
        {"日期框_送货日期", "QDateEdit", "DeliveryNoteWindow", {402, 39, 101, 32}, std::nullopt},
        {"透明标签1", "QLabel", "DeliveryNoteWindow", {32, 50, 560, 134}, std::nullopt},
        // The form's 1280 wide; the created handler widens it to the window's width less 72.
        {"高级表格", "QTableWidget", "DeliveryNoteWindow", {72, 200, window->width() - 72, 240}, ""},
        {"编辑框_打印模板", "QPlainTextEdit", "DeliveryNoteWindow", {1192, 480, 320, 224}, std::nullopt},
    };
    // The header boxes are appended after the other controls, and expect_form checks the rows in
    // this order.
    controls.insert(controls.end(), boxes.begin(), boxes.end());
    // The form's place, 50,50 1440 x 800, gives way at once: the window maximises itself.
    const QRect screen_area = window->screen()->availableGeometry();
    // The background sample at 10,190 lies left of the grid, which starts at x 72, and above it,
    // since the grid starts at y 200.
    expect_form(window, {"DeliveryNoteWindow", "打印送货单", screen_area, kBlue, {10, 190}, controls});
    if (HasFatalFailure())
        return;
    // isMaximized shows that the geometry matched because the window maximised itself, and not
    // because a stored place happened to fit the screen.
    EXPECT_TRUE(window->isMaximized());

    QStringList buttons;
    // The toolbar's buttons are its actions, so their texts are compared in order.
    for (QAction* action : window->findChild<QToolBar*>(u("工具条1"))->actions())
        buttons << action->text();
    EXPECT_EQ(buttons, texts({"新增", "打开", "保存", "打印"}));
    // The popup menu named 菜单 is expected to offer exactly one item.
    EXPECT_EQ(menu_items(window, "菜单"), texts({"清空这行"}));

    // The captions stand left of their boxes: lines 1, 5 and 9 of the label.
    const QStringList lines = window->findChild<QLabel*>(u("透明标签1"))->text().split(QLatin1Char('\n'));
    // With fewer than nine lines, lines[8] would be out of range, so this stops the test instead.
    ASSERT_GE(lines.size(), 9);
    // simplified() collapses the runs of spaces that place the captions, so the split yields only
    // the words: "送货单号:    送货日期:" gives two entries.
    auto words = [](const QString& line) { return line.simplified().split(QLatin1Char(' ')); };
    EXPECT_EQ(words(lines[0]), texts({"送货单号:", "送货日期:", "制表人:"}));
    EXPECT_EQ(words(lines[4]), texts({"客户名称:", "客户地址:", "单位:"}));
    EXPECT_EQ(words(lines[8]), texts({"客户代号:"}));

    // These four header boxes are expected to be disabled; the customer name, unit and customer
    // code boxes are not checked here.
    for (const char* name : {"编辑框_送货单号", "编辑框_送货日期", "编辑框_制表人", "编辑框_客户地址"})
        EXPECT_FALSE(window->findChild<QWidget*>(u(name))->isEnabled()) << name;
    // The print template box exists but is hidden.
    EXPECT_TRUE(window->findChild<QPlainTextEdit*>(u("编辑框_打印模板"))->isHidden());

    // The header boxes: black text on the window's blue, seen at their empty right end.
    const QImage picture = window->grab().toImage();
    // A point 4 pixels inside each box's right edge, at mid height, is expected to show the
    // window's blue, so the box paints no background of its own there; its text colour must be
    // black.
    for (const ControlRow& box : boxes) {
        auto* edit = window->findChild<QLineEdit*>(u(box.name));
        const QPoint inside(box.place.right() - 4, box.place.center().y());
        EXPECT_EQ(QColor(picture.pixel(inside)), kBlue) << box.name;
        EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(Qt::black)) << box.name;
    }

    auto* grid = window->findChild<QTableWidget*>(u("高级表格"));
    // Nine rows, row 0 holding the column titles, and seven columns.
    EXPECT_EQ(grid->rowCount(), 9);
    EXPECT_EQ(grid->columnCount(), 7);
    QStringList titles;
    // The titles are read from row 0's items, not from the header; a missing item reads as empty
    // and so shows up in the comparison.
    for (int c = 0; c < grid->columnCount(); ++c)
        titles << (grid->item(0, c) ? grid->item(0, c)->text() : QString());
    EXPECT_EQ(titles, texts({"序号", "销售单号", "客户单号", "物料代号", "名称", "数量", "备注"}));
    // Of the column widths, only the first column's is checked.
    EXPECT_EQ(grid->columnWidth(0), 60);
}

TEST_F(Forms, NoteSearchWindow)
{
    QWidget* window = open_window(note_search_window_definition);
    // std::nullopt skips the background check, so the sample point {} is never read.
    expect_form(window, {"NoteSearchWindow", "查询自定义送货单", {50, 50, 1011, 678}, std::nullopt, {},
                         {
                             {"透明标签_根据", "QLabel", "NoteSearchWindow", {10, 5, 42, 40}, "根据:"},
                             {"组合框_查询", "QComboBox", "NoteSearchWindow", {46, 13, 139, 28}, "存货编码"},
                             {"透明标签_查询", "QLabel", "NoteSearchWindow", {193, 3, 27, 40}, "查询"},
                             {"编辑框_查询", "QLineEdit", "NoteSearchWindow", {231, 11, 130, 24}, ""},
                             {"按钮_查询", "QPushButton", "NoteSearchWindow", {370, 8, 96, 32}, "查询"},
                             {"按钮_查询全部", "QPushButton", "NoteSearchWindow", {483, 8, 96, 32}, "查询全部"},
                             {"超级列表框", "QTableView", "NoteSearchWindow", {-5, 48, 1013, 595}, ""},
                         }});
    if (HasFatalFailure())
        return;
    // The list does not contain 存货编码, the text the table above expects the box to show; because
    // the box is editable, it shows its own edit text apart from its list.
    EXPECT_EQ(combo_entries(window, "组合框_查询"), texts({"送货单号", "客户名称", "物料代号"}));
    EXPECT_TRUE(window->findChild<QComboBox*>(u("组合框_查询"))->isEditable());
    // Titles and pixel widths in order; 信息id is a real column, the same Latin word the
    // Chinese-text test allows for these windows.
    const std::vector<std::pair<QString, int>> columns{
        {u("序号"), 50},     {u("送货单号"), 80}, {u("送货日期"), 100}, {u("客户名称"), 80}, {u("客户地址"), 80},
        {u("单位"), 50},     {u("客户代号"), 80}, {u("销售单号"), 80},  {u("客户单号"), 80}, {u("存货编号"), 50},
        {u("名称"), 50},     {u("数量"), 50},     {u("备注"), 50},      {u("制表人"), 50},   {u("信息id"), 50}};
    EXPECT_EQ(list_columns(window, "超级列表框"), columns);
    // The list starts with no lines.
    EXPECT_EQ(shown_line_count(window->findChild<QTableView*>(u("超级列表框"))), 0);
}

TEST_F(Forms, CustomerWindow)
{
    QWidget* window = open_window(customer_window_definition);
    expect_form(window, {"CustomerWindow", "设置客户资料", {50, 50, 623, 555}, std::nullopt, {},
                         {
                             {"透明标签_根据", "QLabel", "CustomerWindow", {23, 10, 42, 40}, "根据:"},
                             {"组合框_查询", "QComboBox", "CustomerWindow", {59, 18, 139, 28}, "存货编码"},
                             {"透明标签_查询", "QLabel", "CustomerWindow", {206, 8, 27, 40}, "查询"},
                             {"编辑框_查询", "QLineEdit", "CustomerWindow", {244, 16, 130, 24}, ""},
                             {"按钮_查询", "QPushButton", "CustomerWindow", {383, 13, 96, 32}, "查询"},
                             {"按钮_查询全部", "QPushButton", "CustomerWindow", {496, 13, 96, 32}, "查询全部"},
                             {"超级列表框", "QTableView", "CustomerWindow", {24, 53, 568, 187}, ""},
                             {"透明标签4", "QLabel", "CustomerWindow", {32, 251, 64, 60}, "联系人:"},
                             {"编辑框_联系人", "QLineEdit", "CustomerWindow", {80, 256, 215, 48}, ""},
                             {"透明标签3", "QLabel", "CustomerWindow", {312, 251, 64, 60}, "联系电话:"},
                             {"编辑框_联系电话", "QLineEdit", "CustomerWindow", {376, 256, 215, 48}, ""},
                             {"透明标签5", "QLabel", "CustomerWindow", {25, 323, 64, 60}, "客户代号:"},
                             {"编辑框_客户代号", "QLineEdit", "CustomerWindow", {80, 328, 215, 48}, ""},
                             {"透明标签1", "QLabel", "CustomerWindow", {316, 323, 52, 56}, "客户名称:"},
                             {"编辑框_客户名称", "QLineEdit", "CustomerWindow", {376, 328, 215, 48}, ""},
                             {"透明标签2", "QLabel", "CustomerWindow", {25, 392, 52, 48}, "客户地址:"},
                             {"编辑框_客户地址", "QLineEdit", "CustomerWindow", {81, 392, 511, 48}, ""},
                             {"按钮_新增", "QPushButton", "CustomerWindow", {488, 456, 104, 40}, "新增"},
                         }});
    if (HasFatalFailure())
        return;
    // The query choices differ from the search window's, while the box shows the same 存货编码 text at
    // the start.
    EXPECT_EQ(combo_entries(window, "组合框_查询"), texts({"客户名称", "客户地址", "联系人", "联系方式", "客户代号"}));
    EXPECT_TRUE(window->findChild<QComboBox*>(u("组合框_查询"))->isEditable());
    const std::vector<std::pair<QString, int>> columns{{u("序号"), 50},     {u("客户名称"), 80}, {u("客户地址"), 80},
                                                       {u("联系人"), 50},   {u("联系电话"), 80}, {u("客户代号"), 80},
                                                       {u("信息id"), 50}};
    EXPECT_EQ(list_columns(window, "超级列表框"), columns);
    EXPECT_EQ(shown_line_count(window->findChild<QTableView*>(u("超级列表框"))), 0);
    // The list's popup menu is expected to offer exactly one item.
    EXPECT_EQ(menu_items(window, "菜单"), texts({"删除信息"}));
}

// The created handler reads the print header; with an empty one the boxes show the form's
// empty texts.
class PrintInfoForm : public DatabaseTest {
protected:
    // DatabaseTest's own tear-down is replaced here, and only the windows are closed.
    void TearDown() override { close_all_windows(); }
};

TEST_F(PrintInfoForm, PrintInfoWindow)
{
    QWidget* window = open_window(print_info_window_definition);
    // The boxes are expected empty, which by the class comment follows from the empty print header
    // the created handler reads.
    expect_form(window, {"PrintInfoWindow", "基本信息", {50, 50, 526, 518}, std::nullopt, {},
                         {
                             {"分组框1", "QGroupBox", "PrintInfoWindow", {1, 1, 520, 488}, "打印单据配置"},
                             {"透明标签1", "QLabel", "分组框1", {24, 2, 80, 40}, "单身公司名称:"},
                             {"按钮_更新打印信息", "QPushButton", "分组框1", {400, 424, 96, 48}, "更新打印信息"},
                             {"编辑框_公司名称", "QPlainTextEdit", "PrintInfoWindow", {20, 51, 480, 104}, ""},
                             {"透明标签2", "QLabel", "PrintInfoWindow", {16, 162, 96, 40}, "单身公司地址:"},
                             {"编辑框_公司地址", "QPlainTextEdit", "PrintInfoWindow", {16, 209, 480, 200}, ""},
                         }});
    // recorder belongs to DatabaseTest; an empty list means that opening the window recorded no
    // message.
    EXPECT_TRUE(recorder.messages().empty());
}

}  // namespace
}  // namespace desk::test
