// The list model alone: packed GBK lines, numbering and written cells, as a view reads them.
#include "platform/gbk.h"
#include "platform/list_model.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace desk {
namespace {

void add(ListLines& lines, const std::vector<std::vector<std::string>>& rows)
{
    for (const auto& row : rows) {
        std::vector<std::string_view> cells(row.begin(), row.end());
        cells.resize(static_cast<std::size_t>(lines.columns()));
        lines.append(cells.data());
    }
}

// Appends the rows to the model as a fill does.
void fill(ListModel& model, const std::vector<std::vector<std::string>>& rows, bool keep = true)
{
    model.append([&](ListLines& lines) {
        add(lines, rows);
        return keep;
    });
}

QString shown(const ListModel& model, int line, int column)
{
    return model.data(model.index(line, column)).toString();
}

// Lengths around the one- and two-byte boundaries of the packed lengths, and lines larger than
// a storage block, read back byte for byte.
TEST(ListLines, CellsOfEveryLengthReadBackAsAppended)
{
    const std::vector<std::size_t> lengths = {0, 1, 127, 128, 16383, 16384, 3u << 20};
    ListLines lines(3);
    for (std::size_t n : lengths) {
        const std::string big(n, static_cast<char>('a' + n % 26));
        const std::string_view cells[3] = {"", big, "end"};
        lines.append(cells);
    }
    ASSERT_EQ(lines.size(), lengths.size());
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        SCOPED_TRACE(lengths[i]);
        EXPECT_EQ(lines.cell(i, 0), "");
        EXPECT_EQ(lines.cell(i, 1), std::string(lengths[i], static_cast<char>('a' + lengths[i] % 26)));
        EXPECT_EQ(lines.cell(i, 2), "end");
        EXPECT_EQ(lines.cell(i, 3), "");
    }
    EXPECT_EQ(lines.cell(lengths.size(), 0), "");
}

// Lines dropped leave their storage to the lines appended next, wherever in a block they began.
TEST(ListLines, LinesAppendedAfterATruncationReadBackWhateverTheyReplace)
{
    ListLines lines(2);
    const std::string wide(700 * 1024, 'w');  // two lines fill a block; a third starts the next
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        add(lines, {{"a", wide}, {"b", wide}, {"c", "short"}, {"d", wide}});
        ASSERT_EQ(lines.size(), 4u);
        lines.truncate(2);
        add(lines, {{"e", "x"}, {"f", wide}});
        EXPECT_EQ(lines.cell(1, 0), "b");
        EXPECT_EQ(lines.cell(1, 1), wide);
        EXPECT_EQ(lines.cell(2, 0), "e");
        EXPECT_EQ(lines.cell(2, 1), "x");
        EXPECT_EQ(lines.cell(3, 1), wide);
        lines.release_unused();
        EXPECT_EQ(lines.cell(3, 0), "f");
        lines.truncate(0);
    }
    lines.clear();
    EXPECT_EQ(lines.size(), 0u);
    add(lines, {{"g", ""}});
    EXPECT_EQ(lines.cell(0, 0), "g");
}

// Thousands of lines across blocks of every size, some lines larger than the block they would
// start, read back in any order; and truncations that fall between the kept line starts, each
// followed by lines of other sizes than the ones they replace.
TEST(ListLines, ManyLinesReadBackInAnyOrderAcrossBlocksAndTruncations)
{
    std::vector<std::size_t> round_of_line;  // which round wrote each line
    const auto text = [&](std::size_t line, int column) {
        const std::size_t key = line + 101 * round_of_line[line];
        const std::size_t length = key % 37 == 0 ? 70000 + key : (key * 7 + column) % 300;
        return std::string(length, static_cast<char>('a' + (key + column) % 26));
    };
    ListLines lines(3);
    const auto append_up_to = [&](std::size_t count, std::size_t round) {
        round_of_line.resize(lines.size());
        for (std::size_t line = lines.size(); line < count; ++line) {
            round_of_line.push_back(round);
            const std::string cells[3] = {text(line, 0), text(line, 1), text(line, 2)};
            const std::string_view views[3] = {cells[0], cells[1], cells[2]};
            lines.append(views);
        }
    };
    const auto expect_all = [&](bool backwards) {
        const std::size_t count = lines.size();
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t line = backwards ? count - 1 - i : (i * 7919) % count;
            for (int column = 0; column < 3; ++column)
                ASSERT_EQ(lines.cell(line, column), text(line, column)) << line << "," << column;
        }
    };
    append_up_to(3000, 0);
    ASSERT_EQ(lines.size(), 3000u);
    expect_all(true);
    expect_all(false);
    std::size_t round = 1;
    for (std::size_t keep : {2999u, 1001u, 130u, 37u, 36u, 1u}) {
        SCOPED_TRACE(keep);
        lines.truncate(keep);
        append_up_to(keep + 200, round++);
        expect_all(false);
    }
    lines.release_unused();
    expect_all(true);
}

// A line read, dropped, and replaced by one too large for the room it leaves: the replacement
// is read, not what stood there before.
TEST(ListLines, ALineReplacedAfterATruncationIsReadWhereItWasWritten)
{
    ListLines lines(1);
    const std::string first(60000, 'f'), replaced(10, 'r'), replacement(10000, 'n');
    for (const std::string* text : {&first, &replaced}) {
        const std::string_view cell = *text;
        lines.append(&cell);
    }
    EXPECT_EQ(lines.cell(1, 0), replaced);
    lines.truncate(1);
    const std::string_view cell = replacement;
    lines.append(&cell);
    EXPECT_EQ(lines.cell(1, 0), replacement);
    EXPECT_EQ(lines.cell(0, 0), first);
}

// A list without columns (a form's list without titles) still counts its lines.
TEST(ListLines, LinesOfNoColumnsAreCountedAndDropped)
{
    ListLines lines(0);
    for (int i = 0; i < 3; ++i)
        lines.append(nullptr);
    EXPECT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines.cell(1, 0), "");
    lines.truncate(1);
    lines.append(nullptr);
    EXPECT_EQ(lines.size(), 2u);
}

TEST(ListModel, ShowsGbkCellsAsUnicodeUnderItsTitles)
{
    ListModel model({QStringLiteral("序号"), QStringLiteral("客户名称")});
    fill(model, {{"", gbk("深圳乗'")}, {"", std::string("\x81", 1)}});
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("客户名称"));
    EXPECT_EQ(shown(model, 0, 1), QStringLiteral("深圳乗'"));
    EXPECT_EQ(model.text(0, 1), gbk("深圳乗'"));
    EXPECT_EQ(shown(model, 1, 1), QString(QChar(0xFFFD)));  // broken GBK: the program's one rule
    EXPECT_FALSE(model.data(model.index(0, 1), Qt::EditRole).isValid());
}

// Numbering covers the lines present when it runs; a later fill appends unnumbered lines, and
// a text written into a cell wins until the next numbering writes column 0 again.
TEST(ListModel, NumbersWrittenTextsAndLaterLinesKeepTheOrderOfTheirWriting)
{
    ListModel model({QStringLiteral("序号"), QStringLiteral("名称")});
    fill(model, {{"", "a"}, {"", "b"}, {"", "c"}});
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.number_lines();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ((std::vector<QString>{shown(model, 0, 0), shown(model, 1, 0), shown(model, 2, 0)}),
              (std::vector<QString>{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));

    model.set_text(1, 0, "x");
    model.set_text(2, 1, gbk("名"));
    model.set_text(9, 0, "past the end");
    EXPECT_EQ(model.text(1, 0), "x");
    EXPECT_EQ(shown(model, 2, 1), QStringLiteral("名"));
    EXPECT_EQ(model.rowCount(), 3);

    fill(model, {{"", "d"}});
    fill(model, {{"", "dropped"}}, false);
    EXPECT_EQ(shown(model, 3, 0), QString());
    model.number_lines();
    EXPECT_EQ(shown(model, 1, 0), QStringLiteral("2"));
    EXPECT_EQ(shown(model, 3, 0), QStringLiteral("4"));
    EXPECT_EQ(shown(model, 2, 1), QStringLiteral("名"));

    EXPECT_EQ(model.rowCount(), 4);

    model.clear();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.text(0, 1), "");
    fill(model, {{"", "e"}});
    EXPECT_EQ(shown(model, 0, 0), QString());
    EXPECT_EQ(shown(model, 0, 1), QStringLiteral("e"));
}

}  // namespace
}  // namespace desk
