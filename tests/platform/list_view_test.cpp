// A form's list view as a user sees and handles it: lines as high as a tree list's, selected
// whole and one at a time, never edited.
#include "platform/gbk.h"
#include "platform/list_model.h"
#include "platform/list_view.h"
#include "platform/ui_font.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTreeView>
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

// The lines keep the height a tree list with uniform lines gave them in the program's font,
// whatever the first line holds.
TEST(ListView, LinesAreAsHighAsATreeListGivesThem)
{
    const QFont before = QApplication::font();
    QApplication::setFont(ui_font());
    const std::vector<std::vector<std::string>> firsts = {
        {"", to_gbk(QStringLiteral("华南电子"))}, {"", "12345"}, {"", ""}};
    for (const auto& first : firsts) {
        ShownList shown({first, {"", to_gbk(QStringLiteral("深圳南山"))}});
        QTreeView tree;
        tree.setRootIsDecorated(false);
        tree.setUniformRowHeights(true);
        tree.setModel(shown.model);
        tree.resize(300, 200);
        tree.show();
        QApplication::processEvents();
        const int tree_height = tree.visualRect(shown.model->index(1, 1)).height();
        EXPECT_EQ(shown.list->rowHeight(0), tree_height) << first[1];
        EXPECT_EQ(shown.list->rowHeight(1), tree_height) << first[1];
        EXPECT_EQ(shown.centre_of(1, 0).y() - shown.centre_of(0, 0).y(), tree_height) << first[1];
    }
    QApplication::setFont(before);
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
