// A form's list view as a user sees and handles it: lines of one height with room between
// them, selected whole and one at a time, never edited, Home and End moving between lines.
#include "platform/gbk.h"
#include "platform/list_model.h"
#include "platform/list_view.h"
#include "platform/ui_font.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QImage>
#include <QKeySequence>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace desk {
namespace {

struct ShownList {
    QWidget window;
    QTableView* list = new QTableView(&window);
    ListModel* model = nullptr;

    explicit ShownList(const std::vector<std::vector<std::string>>& rows)
    {
        list->setProperty("columnTitles", QStringList{QStringLiteral("序号"), QStringLiteral("客户名称")});
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setSelectionBehavior(QAbstractItemView::SelectRows);
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        list->setGeometry(0, 0, 300, 200);
        model = install_list_model(list);
        model->append([&rows](ListLines& lines) {
            for (const auto& row : rows) {
                std::vector<std::string_view> cells(row.begin(), row.end());
                lines.append(cells.data());
            }
            return true;
        });
        window.resize(300, 200);
        window.show();
        QApplication::processEvents();
    }

    QPoint centre_of(int line, int column) const
    {
        return list->visualRect(model->index(line, column)).center();
    }
};

// The pixel rows of a line's cell in which its text left ink, as y of the viewport.
std::vector<int> ink_rows(const QImage& shot, const QRect& cell)
{
    const QRgb background = shot.pixel(cell.left(), cell.top());
    std::vector<int> rows;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            if (shot.pixel(x, y) != background) {
                rows.push_back(y);
                break;
            }
    return rows;
}

// Every line is as high as every other whatever it holds, and in the program's font the
// characters of neighbouring lines, the tallest ones included, are kept apart by blank pixels.
TEST(ListView, LinesOfOneHeightWithBlankPixelsBetweenTheirCharacters)
{
    const QFont before = QApplication::font();
    QApplication::setFont(ui_font());
    const std::string tall = to_gbk(QStringLiteral("鬱囊齉贔"));
    const std::vector<std::vector<std::string>> firsts = {{"", tall}, {"", "12345"}, {"", ""}};
    for (const auto& first : firsts) {
        SCOPED_TRACE(first[1]);
        ShownList shown({first, {"", tall}, {"", to_gbk(QStringLiteral("深圳南山"))}});
        const int height = shown.list->rowHeight(1);
        EXPECT_EQ(shown.list->rowHeight(0), height);
        EXPECT_EQ(shown.list->rowHeight(2), height);
        EXPECT_EQ(shown.centre_of(1, 0).y() - shown.centre_of(0, 0).y(), height);
        if (first[1].empty())
            continue;
        const QImage shot = shown.list->viewport()->grab().toImage();
        const std::vector<int> upper = ink_rows(shot, shown.list->visualRect(shown.model->index(0, 1)));
        const std::vector<int> lower = ink_rows(shot, shown.list->visualRect(shown.model->index(1, 1)));
        ASSERT_FALSE(upper.empty());
        ASSERT_FALSE(lower.empty());
        EXPECT_GE(lower.front() - upper.back() - 1, 2) << "blank pixel rows between two lines' characters";
    }
    QApplication::setFont(before);
}

// Home and End go to the first and the last line, from wherever the selection stands.
TEST(ListView, HomeAndEndGoToTheFirstAndTheLastLine)
{
    ShownList shown({{"1", "A"}, {"2", "B"}, {"3", "C"}, {"4", "D"}});
    QTableView* list = shown.list;
    list->setFocus();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, shown.centre_of(1, 1));
    ASSERT_EQ(selected_list_line(list), 1);
    const struct {
        Qt::Key key;
        int line;
    } presses[] = {{Qt::Key_End, 3}, {Qt::Key_Home, 0}, {Qt::Key_Home, 0}, {Qt::Key_End, 3}};
    for (const auto& press : presses) {
        QTest::keyClick(list, press.key);
        EXPECT_EQ(selected_list_line(list), press.line) << QKeySequence(press.key).toString().toStdString();
        EXPECT_EQ(list->selectionModel()->selectedRows().size(), 1);
    }
}

// Clicking a cell selects its whole line and only it; a double click opens no editor and
// changes no text; the titles of a list that does not ask for it are no buttons.
TEST(ListView, LinesAreSelectedWholeOneAtATimeAndNeverEdited)
{
    ShownList shown({{"1", "A"}, {"2", "B"}, {"3", "C"}});
    QTableView* list = shown.list;
    EXPECT_EQ(selected_list_line(list), -1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, shown.centre_of(1, 1));
    EXPECT_EQ(selected_list_line(list), 1);
    EXPECT_EQ(list->selectionModel()->selectedIndexes().size(), 2);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, shown.centre_of(2, 0));
    EXPECT_EQ(selected_list_line(list), 2);
    EXPECT_EQ(list->selectionModel()->selectedRows().size(), 1);

    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, shown.centre_of(0, 1));
    QApplication::processEvents();
    EXPECT_TRUE(list->findChildren<QLineEdit*>().isEmpty());
    EXPECT_EQ(list_text(list, 0, 1), "A");
    EXPECT_EQ(selected_list_line(list), 0);

    EXPECT_TRUE(list->verticalHeader()->isHidden());
    EXPECT_FALSE(list->horizontalHeader()->sectionsClickable());
    QTest::mouseClick(list->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(list->horizontalHeader()->sectionViewportPosition(1) + 5, 5));
    EXPECT_EQ(selected_list_line(list), 0);
    EXPECT_EQ(list->selectionModel()->selectedRows().size(), 1);
}

}  // namespace
}  // namespace desk
