// Result sets from the real server into a real list widget.
#include "db/column_lists.h"
#include "db/connection.h"
#include "db/list_filling.h"
#include "db/statement.h"
#include "platform/gbk.h"
#include "platform/list_view.h"
#include "tests/support/database_test.h"
#include "tests/support/list_view_reading.h"

#include <QTableView>
#include <gtest/gtest.h>

namespace desk {
namespace {

class ListFilling : public test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // When the database base fixture failed fatally, the list is left unset and the test body
        // stops at its own assertions.
        if (HasFatalFailure())
            return;
        // Fifteen titles, as many columns as the note list uses; the customer list fills only
        // seven of them.
        list.setProperty("columnTitles", QStringList(15, QStringLiteral("t")));
        install_list_model(&list);
        list.show();
    }

    // Runs the statement through the program's routines and fills the list with its result.
    void fill(const std::string& utf8_sql, const ColumnList& columns)
    {
        ASSERT_TRUE(connect_database());
        // The result of run_statement is ignored on purpose: a failed statement still goes on to
        // store_result and the fill, which must then add no line.
        run_statement(gbk(utf8_sql));
        ResultSet result = store_result();
        fill_list_from_result(&list, columns, result);
        close_database();
    }

    int lines() const { return test::shown_line_count(&list); }
    QString text(int line, int column) const { return test::shown_text(&list, line, column); }

    QTableView list;
};

TEST_F(ListFilling, NoteRowsFillFifteenColumnsWithTheIdLast)
{
    database->execute("INSERT INTO 打印送货单 (送货单号, 送货日期, 客户名称, 客户地址, 单位, 客户代号, 销售单号, 客户单号, "
                      "存货编号, 名称, 数量, 备注, 制表人) VALUES "
                      "('1800001','2026年12月14日','甲','地址一','PCS','C01','S1','K1','W1','螺丝','10','无','张三'),"
                      "('1800002','2026年12月15日','乙','地址二','KG','C02','S2','K2','W2','螺母','20','','李四')");
    fill("select * from 打印送货单 order by id desc limit 5000", note_list_columns());
    ASSERT_EQ(lines(), 2);
    // Column 0 is empty until number_list_lines runs. The empty 备注 gives an empty cell. The id, 2,
    // comes last because the second row sorts first under "order by id desc".
    const QStringList expected = {QString(), QStringLiteral("1800002"), QStringLiteral("2026年12月15日"),
                                  QStringLiteral("乙"), QStringLiteral("地址二"), QStringLiteral("KG"),
                                  QStringLiteral("C02"), QStringLiteral("S2"), QStringLiteral("K2"),
                                  QStringLiteral("W2"), QStringLiteral("螺母"), QStringLiteral("20"),
                                  QString(), QStringLiteral("李四"), QStringLiteral("2")};
    for (int c = 0; c < 15; ++c)
        EXPECT_EQ(text(0, c), expected[c]) << "column " << c;

    // Numbers lines by position: 1 for the first line, 2 for the second.
    number_list_lines(&list);
    EXPECT_EQ(text(0, 0), QStringLiteral("1"));
    EXPECT_EQ(text(1, 0), QStringLiteral("2"));
}

TEST_F(ListFilling, CustomerRowsFillSevenColumnsAndNumberingIgnoresIds)
{
    // Ids inserted out of order. Sorted descending they come as 40, 7, 3, yet the numbers are 1,
    // 2, 3, while column 6 keeps each id.
    database->execute("INSERT INTO 客户资料 (id, 客户名称, 客户地址, 联系人, 联系电话, 客户代号) VALUES "
                      "(7,'甲','一','王','111','C07'),(40,'乙','二','赵','222','C40'),(3,'丙','三','钱','333','C03')");
    fill("select * from 客户资料 order by id desc limit 5000", customer_list_columns());
    ASSERT_EQ(lines(), 3);
    number_list_lines(&list);
    const std::vector<std::pair<QString, QString>> number_and_id = {
        {QStringLiteral("1"), QStringLiteral("40")}, {QStringLiteral("2"), QStringLiteral("7")},
        {QStringLiteral("3"), QStringLiteral("3")}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(text(i, 0), number_and_id[i].first);
        EXPECT_EQ(text(i, 6), number_and_id[i].second);
        // Column 7 exists in the model but is beyond the customer list's columns.
        EXPECT_EQ(text(i, 7), QString());  // nothing beyond the seven columns
    }
    EXPECT_EQ(text(0, 1), QStringLiteral("乙"));
}

TEST_F(ListFilling, NoRowsAndFailedStatementsAddNoLine)
{
    fill("select * from 客户资料", customer_list_columns());
    EXPECT_EQ(lines(), 0);
    fill("select * from no_such_table", customer_list_columns());
    EXPECT_EQ(lines(), 0);
}

TEST_F(ListFilling, AColumnTheResultLacksGivesEmptyTextsOnEveryLine)
{
    database->execute("INSERT INTO 客户资料 (客户名称) VALUES ('甲'),('乙')");
    // Only id and 客户名称 are selected. Columns 2 to 5 then read empty, while the name (column 1) and
    // the id (column 6) are filled.
    fill("select id, 客户名称 from 客户资料", customer_list_columns());
    ASSERT_EQ(lines(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(text(i, 1).isEmpty());
        for (int c : {2, 3, 4, 5})
            EXPECT_EQ(text(i, c), QString()) << "line " << i << " column " << c;
        EXPECT_FALSE(text(i, 6).isEmpty());
    }
}

TEST_F(ListFilling, FillingAppendsTheCallerEmptiesFirst)
{
    database->execute("INSERT INTO 客户资料 (客户名称) VALUES ('甲')");
    // Two fills of one row give two lines, because filling never clears the list.
    fill("select * from 客户资料", customer_list_columns());
    fill("select * from 客户资料", customer_list_columns());
    EXPECT_EQ(lines(), 2);
}

TEST_F(ListFilling, AStatementFillsNumberedLinesNoStatementFindsNoRowsAndAFailedOneGivesNoCount)
{
    database->execute("INSERT INTO 客户资料 (客户名称) VALUES ('甲'),('乙'),('丙')");
    ASSERT_TRUE(connect_database());
    // Unlike fill_list_from_result, this numbers the lines. It returns the row count, 0 for an
    // empty statement and nullopt for a failure; only the first call adds lines, three of them,
    // with 丙 first under the descending order.
    EXPECT_EQ(fill_list_from_statement(&list, customer_list_columns(), gbk("select * from 客户资料 order by id desc")),
              3u);
    EXPECT_EQ(fill_list_from_statement(&list, customer_list_columns(), ""), 0u);
    EXPECT_EQ(fill_list_from_statement(&list, customer_list_columns(), "select * from no_such_table"), std::nullopt);
    close_database();
    ASSERT_EQ(lines(), 3);
    EXPECT_EQ(text(0, 0), QStringLiteral("1"));
    EXPECT_EQ(text(0, 1), QStringLiteral("丙"));
    EXPECT_EQ(text(2, 0), QStringLiteral("3"));
}

// Rows are read as the server sends them; a result that fails after some rows have come
// lists none of them, as a stored result of the same statement would have, and gives no count.
TEST_F(ListFilling, AResultTheServerBreaksOffMidwayAddsNoLine)
{
    ASSERT_TRUE(connect_database());
    // For seq 5 the scalar subquery yields two rows, so the server raises its error only while
    // producing row 5, after rows 1 to 4 may already have been sent.
    const std::string breaks_at_row_5 =
        "SELECT seq AS id, IF(seq = 5, (SELECT 1 UNION SELECT 2), 'x') AS `" + gbk("客户名称") + "` FROM seq_1_to_10";
    EXPECT_EQ(fill_list_from_statement(&list, customer_list_columns(), breaks_at_row_5), std::nullopt);
    EXPECT_EQ(lines(), 0);
    // The connection is fit for the next statement.
    EXPECT_EQ(fill_list_from_statement(&list, customer_list_columns(), "SELECT seq AS id FROM seq_1_to_3"), 3u);
    close_database();
    EXPECT_EQ(lines(), 3);
    EXPECT_EQ(text(2, 6), QStringLiteral("3"));
}

// Cells of every length come back byte for byte, GBK decoded only when read.
TEST_F(ListFilling, LongShortEmptyAndNullCellsReadBackAsStored)
{
    // A 200-byte name, a 127-byte address followed by two GBK characters, empty and NULL cells,
    // and a code whose GBK trail byte is 0x5C.
    const std::string long_name(200, 'A');
    database->execute("INSERT INTO 客户资料 (客户名称, 客户地址, 联系人, 联系电话, 客户代号) VALUES ('" + long_name +
                      "', '" + std::string(127, 'b') + "深圳', '', '', '乗')");
    fill("select id, 客户名称, 客户地址, 联系人, NULL AS 联系电话, 客户代号 from 客户资料", customer_list_columns());
    ASSERT_EQ(lines(), 1);
    EXPECT_EQ(text(0, 1), QString::fromStdString(long_name));
    EXPECT_EQ(text(0, 2), QString::fromStdString(std::string(127, 'b')) + QStringLiteral("深圳"));
    EXPECT_EQ(text(0, 3), QString());
    EXPECT_EQ(text(0, 4), QString());
    EXPECT_EQ(text(0, 5), QStringLiteral("乗"));
    // list_text gives the stored bytes, still GBK, while text decodes them.
    EXPECT_EQ(list_text(&list, 0, 5), gbk("乗"));
}

TEST_F(ListFilling, TheListIsHiddenWhileFilledAndVisibleOnEveryWayOut)
{
    bool hidden_inside = false;
    // with_list_hidden hides the list for the length of the callback and shows it again
    // afterwards, even when the callback throws, as the second call checks.
    with_list_hidden(&list, [&] { hidden_inside = !list.isVisible(); });
    EXPECT_TRUE(hidden_inside);
    EXPECT_TRUE(list.isVisible());

    EXPECT_THROW(with_list_hidden(&list, [] { throw std::runtime_error("midway"); }), std::runtime_error);
    EXPECT_TRUE(list.isVisible());
}

}  // namespace
}  // namespace desk
