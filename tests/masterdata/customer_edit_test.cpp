// Adding, deleting and copying customers in the real customer window.
#include "customer_window_fixture.h"

#include <QClipboard>
#include <QHeaderView>
#include <QMenu>

namespace desk::test {
namespace {

using CustomerEditTest = CustomerWindowTest;

// The five edit boxes that an add reads.
const char* const boxes[] = {"编辑框_客户名称", "编辑框_客户地址", "编辑框_联系人", "编辑框_联系电话", "编辑框_客户代号"};

// Each value goes into all five boxes and must come back byte for byte from every column.
TEST_F(CustomerEditTest, AddStoresTheFiveBoxesExactlyAsTypedAndLeavesTheListAlone)
{
    // The values cover quotes, backslashes, LIKE wildcards, GBK characters followed by a quote or
    // a backslash, text shaped like a statement, and the empty string. Each must be stored byte
    // for byte.
    const std::string values[] = {"O'Brien", "a\\b", "100%_", "乗'", "乗\\", "'); DELETE FROM 客户资料; --", "", "深圳"};
    for (const std::string& v : values) {
        SCOPED_TRACE(v);
        for (const char* box : boxes)
            type(box, v);
        // Cleared so that only this add's message is compared.
        recorder.clear();
        press("按钮_新增");
        EXPECT_EQ(recorder.messages(), (Messages{"添加成功 刷新查看！"}));
        // Comparing HEX values compares bytes, so a dropped backslash or a changed encoding shows
        // up as a mismatch. The highest id is the row this add made.
        const auto stored = database->rows(
            "SELECT HEX(客户名称), HEX(客户地址), HEX(联系人), HEX(联系电话), HEX(客户代号) FROM 客户资料 "
            "ORDER BY id DESC LIMIT 1");
        ASSERT_EQ(stored.size(), 1u);
        for (const std::string& field : stored[0])
            EXPECT_EQ(field, hex(gbk(v)));
        EXPECT_EQ(control_text(customer_window, "编辑框_客户名称"), gbk(v));  // the boxes keep their texts
    }
    // One row per value, eight in all, so no add was skipped or doubled.
    EXPECT_EQ(database->value("SELECT COUNT(*) FROM 客户资料"), std::to_string(std::size(values)));
    // Adding never fills the list, which stays empty.
    EXPECT_EQ(line_count(), 0);
}

TEST_F(CustomerEditTest, PressingAddTwiceAddsTheSameCustomerTwice)
{
    // Nothing is typed, so both adds store empty texts. Nothing checks for duplicates.
    press("按钮_新增");
    press("按钮_新增");
    EXPECT_EQ(recorder.messages(), (Messages{"添加成功 刷新查看！", "添加成功 刷新查看！"}));
    EXPECT_EQ(database->value("SELECT COUNT(*) FROM 客户资料 WHERE 客户名称='' AND 客户代号=''"), "2");
}

TEST_F(CustomerEditTest, AValueLongerThanItsColumnAddsNothingAndSaysSo)
{
    type("编辑框_客户名称", "甲公司");
    // 51 digits is more than the phone column holds. The message names the column, and no row is
    // stored, not even the name.
    type("编辑框_联系电话", std::string(51, '8'));
    press("按钮_新增");
    EXPECT_EQ(recorder.messages(), (Messages{"添加失败！“联系电话”太长，请缩短后再试。"}));
    EXPECT_EQ(database->value("SELECT COUNT(*) FROM 客户资料"), "0");
}

TEST_F(CustomerEditTest, DeleteRemovesTheLineTheRightButtonPointedAt)
{
    add_customers({{"甲", "", "", "", "A"}, {"乙", "", "", "", "B"}, {"丙", "", "", "", "C"}});
    press("按钮_查询全部");
    select_line(0);  // 丙, id 3

    QTest::mousePress(list()->viewport(), Qt::RightButton, {}, line_centre(2));  // 甲, id 1
    auto* menu = control_as<QMenu>(customer_window, "菜单");
    ASSERT_TRUE(menu->isVisible());
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("删除信息"));
    menu->actions()[0]->trigger();
    menu->hide();

    EXPECT_EQ(recorder.messages(), (Messages{"删除完毕请刷新显示！"}));
    EXPECT_EQ(database->rows("SELECT 客户名称 FROM 客户资料 ORDER BY id"),
              (std::vector<std::vector<std::string>>{{"乙"}, {"丙"}}));
    // The list still shows three lines because a delete does not reload it.
    EXPECT_EQ(line_count(), 3);  // not refreshed

    // The same line again: the row is gone already, and that is no failure.
    recorder.clear();
    customer_delete_item_selected();
    EXPECT_EQ(recorder.messages(), (Messages{"删除完毕请刷新显示！"}));
    EXPECT_EQ(database->value("SELECT COUNT(*) FROM 客户资料"), "2");
}

TEST_F(CustomerEditTest, ADeleteTheServerRefusesIsToldAsAFailure)
{
    add_customers({{"甲", "", "", "", "A"}});
    press("按钮_查询全部");
    select_line(0);
    // Taking the DELETE privilege from the test database's user makes the statement fail at the
    // server, which must be reported as "删除失败！".
    database->execute("REVOKE DELETE ON `" + database->name() + "`.* FROM '" + database->name() + "'@'%'");
    customer_delete_item_selected();
    EXPECT_EQ(recorder.messages(), (Messages{"删除失败！"}));
    EXPECT_EQ(database->value("SELECT COUNT(*) FROM 客户资料"), "1");
}

TEST_F(CustomerEditTest, WithoutASelectedLineNeitherMenuNorDeleteNorCopyDoesAnything)
{
    add_customers({{"甲", "", "", "", "A"}});
    press("按钮_查询全部");
    list()->clearSelection();
    QApplication::clipboard()->setText(QStringLiteral("before"));

    // The click lands near the bottom of the viewport, below the only line, so no line is under
    // the pointer.
    QTest::mousePress(list()->viewport(), Qt::RightButton, {}, QPoint(5, list()->viewport()->height() - 5));
    EXPECT_FALSE(control_as<QMenu>(customer_window, "菜单")->isVisible());
    customer_delete_item_selected();
    // With no line selected, a click on column 1's title must leave the clipboard at "before".
    QTest::mouseClick(list()->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(list()->horizontalHeader()->sectionViewportPosition(1) + 5, 5));

    EXPECT_TRUE(recorder.messages().empty());
    EXPECT_EQ(database->value("SELECT COUNT(*) FROM 客户资料"), "1");
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
}

// A click on a column's title copies the selected line's text in that column.
TEST_F(CustomerEditTest, ClickingAColumnTitleCopiesThatCellOfTheSelectedLine)
{
    // The source literal carries two backslashes, while the expected copy below holds one.
    add_customers({{"甲", "", "", "", "A"}, {"乗\\\\号", "", "", "", "B"}});
    press("按钮_查询全部");
    select_line(0);
    const struct {
        int column;
        QString text;
    } cases[] = {{0, QStringLiteral("1")}, {1, QStringLiteral("乗\\号")}, {5, QStringLiteral("B")}, {6, QStringLiteral("2")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        QTest::mouseClick(list()->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(list()->horizontalHeader()->sectionViewportPosition(c.column) + 5, 5));
        EXPECT_EQ(QApplication::clipboard()->text(), c.text);
    }
}

}  // namespace
}  // namespace desk::test
