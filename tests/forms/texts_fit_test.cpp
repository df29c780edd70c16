// Every caption, button, box text and column title fits the place its form gives it, at the
// program's own font; so does the longest date the desk stores, in the note list's date column.
// Each text is measured with the font the control really draws it in, against the room its
// style leaves inside the control's real geometry.
#include "app/program_state.h"
#include "masterdata/customer_window.h"
#include "masterdata/print_info_window.h"
#include "notes/delivery_note_window.h"
#include "notes/note_search_handlers.h"
#include "notes/note_search_window.h"
#include "platform/gbk.h"
#include "platform/ui_font.h"
#include "platform/windows.h"
#include "tests/login/login_fixture.h"
#include "tests/support/database_test.h"
#include "tests/support/list_view_reading.h"
#include "tests/support/test_service.h"
#include "tests/support/window_cleanup.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QToolButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace desk::test {
namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

std::string where(const QWidget* w, const QString& text)
{
    return (w->objectName().isEmpty() ? std::string(w->metaObject()->className()) : w->objectName().toStdString()) +
           " \"" + text.toStdString() + "\"";
}

// Where a line's pixels lie, from the pen's start: the ink, not the advance, so that a colon
// whose glyph stands left in its cell is not counted as cut off by its empty right side.
QRect ink(const QFontMetrics& fm, const QString& line)
{
    const QRect r = fm.boundingRect(line);
    return QRect(std::min(r.left(), 0), 0, std::max(r.right() + 1, 0) - std::min(r.left(), 0), fm.height());
}

// The room a line edit leaves for its text: its style's contents rectangle, less its text
// margins and the two pixels each side that Qt's line control keeps clear.
QRect line_edit_room(const QLineEdit* edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    return contents.marginsRemoved(edit->textMargins()).adjusted(2, 0, -2, 0);
}

void expect_line_fits(const QWidget* w, const QString& text, const QRect& room)
{
    const QFontMetrics fm = w->fontMetrics();
    const QRect need = ink(fm, text);
    EXPECT_LE(need.width(), room.width()) << where(w, text) << " is cut off";
    EXPECT_LE(need.height(), room.height()) << where(w, text) << " is cut off at the bottom";
}

// A label's lines, as laid out from its alignment, within its contents rectangle.
void expect_label_fits(const QLabel* label)
{
    const QRect room = label->contentsRect().marginsRemoved(QMargins(label->margin(), label->margin(),
                                                                     label->margin(), label->margin()));
    const QFontMetrics fm = label->fontMetrics();
    const QStringList lines = label->text().split(QLatin1Char('\n'));
    EXPECT_LE(lines.size() * fm.lineSpacing() - fm.leading(), room.height()) << where(label, label->text());
    for (QString line : lines) {
        line.remove(QLatin1Char('\r'));
        EXPECT_LE(ink(fm, line).right(), room.width()) << where(label, line) << " is cut off";
    }
}

// Every text a control of the window shows: labels, buttons, group box titles, combo entries,
// box texts, tool buttons, and the column titles of its lists and grids.
void expect_every_text_fits(QWidget* window)
{
    for (const QLabel* label : window->findChildren<QLabel*>())
        if (label->isVisible() && !label->text().isEmpty())
            expect_label_fits(label);
    for (const QPushButton* button : window->findChildren<QPushButton*>()) {
        if (!button->isVisible() || button->text().isEmpty())
            continue;
        QStyleOptionButton option;
        option.initFrom(button);
        option.rect = button->rect();
        expect_line_fits(button, button->text(),
                         button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button));
    }
    for (const QToolButton* button : window->findChildren<QToolButton*>())
        if (button->isVisible() && !button->text().isEmpty()) {
            EXPECT_LE(button->sizeHint().width(), button->width()) << where(button, button->text());
            EXPECT_LE(button->sizeHint().height(), button->height()) << where(button, button->text());
        }
    for (const QGroupBox* group : window->findChildren<QGroupBox*>()) {
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.rect = group->rect();
        option.text = group->title();
        option.subControls = QStyle::SC_GroupBoxLabel;
        const QRect label =
            group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
        EXPECT_TRUE(group->rect().contains(label)) << where(group, group->title());
        expect_line_fits(group, group->title(), label);
    }
    for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
        if (!edit->isVisible())
            continue;
        QStringList texts{edit->text()};
        if (auto* combo = qobject_cast<QComboBox*>(edit->parentWidget()))
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
        for (const QString& text : texts)
            if (!text.isEmpty() && edit->echoMode() == QLineEdit::Normal)
                expect_line_fits(edit, text, line_edit_room(edit));
    }
    for (QTableView* list : window->findChildren<QTableView*>()) {
        if (qobject_cast<QTableWidget*>(list))
            continue;  // a grid, checked below
        // Titles are drawn whole, not cut short with an ellipsis, from the style's left margin:
        // their ink must end within the column.
        const QHeaderView* header = list->horizontalHeader();
        EXPECT_EQ(header->textElideMode(), Qt::ElideNone) << where(list, QString());
        EXPECT_TRUE(header->defaultAlignment() & Qt::AlignLeft) << where(list, QString());
        EXPECT_FALSE(header->isSortIndicatorShown()) << where(list, QString());
        const QFontMetrics fm = header->fontMetrics();
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int c = 0; c < header->count(); ++c) {
            const QString title = list->model()->headerData(c, Qt::Horizontal).toString();
            EXPECT_LE(margin + ink(fm, title).right() + 1, header->sectionSize(c))
                << where(list, title) << " column " << c;
        }
    }
    for (QTableWidget* grid : window->findChildren<QTableWidget*>())
        for (int c = 0; c < grid->columnCount(); ++c)
            if (QTableWidgetItem* title = grid->item(0, c)) {
                QStyleOptionViewItem option;
                option.initFrom(grid->viewport());
                option.font = grid->font();
                option.fontMetrics = grid->fontMetrics();
                const int need = grid->itemDelegate()->sizeHint(option, grid->model()->index(0, c)).width();
                EXPECT_LE(need, grid->columnWidth(c)) << where(grid, title->text()) << " column " << c;
            }
}

class TextsFit : public ::testing::Test {
protected:
    void SetUp() override { install_ui_font(); }
    void TearDown() override { close_all_windows(); }
};

TEST_F(TextsFit, TheProgramFontHasTheWidthsTheFormsCountOn)
{
    // Chinese characters 12 pixels wide, digits and Latin letters 6, lines 12 apart.
    const QFontMetrics fm(QApplication::font());
    EXPECT_EQ(fm.horizontalAdvance(u("送")), 12);
    EXPECT_EQ(fm.horizontalAdvance(u("0")), 6);
    EXPECT_EQ(fm.horizontalAdvance(u("P")), 6);
    EXPECT_EQ(fm.lineSpacing(), 12);
    EXPECT_EQ(fm.horizontalAdvance(u("2026年12月14日")), 84);
}

TEST_F(TextsFit, LoginWindow)
{
    TempRunDirectory run_dir;
    TestService service;
    service.use_for_program();
    QWidget* window = open_login_window();
    ASSERT_NE(window, nullptr);
    expect_every_text_fits(window);
}

TEST_F(TextsFit, CustomerWindow)
{
    QWidget* window = open_window(customer_window_definition);
    ASSERT_NE(window, nullptr);
    expect_every_text_fits(window);
}

// The header captions of the note window stand left of their boxes, none reaching under one.
TEST_F(TextsFit, DeliveryNoteWindow)
{
    program_state().operator_account = gbk("李四");
    QWidget* window = open_window(delivery_note_window_definition);
    ASSERT_NE(window, nullptr);
    // The longest date text the box can show.
    auto* date = window->findChild<QDateEdit*>(u("日期框_送货日期"));
    date->setDate(QDate(2026, 12, 14));
    EXPECT_EQ(window->findChild<QLineEdit*>(u("编辑框_送货日期"))->text(), u("2026年12月14日"));
    expect_every_text_fits(window);

    const auto* captions = window->findChild<QLabel*>(u("透明标签1"));
    const QFontMetrics fm = captions->fontMetrics();
    const QPoint origin = captions->geometry().topLeft() + captions->contentsRect().topLeft();
    std::vector<QRect> boxes;
    for (const QWidget* box : window->findChildren<QWidget*>())
        if (box->isVisible() && (qobject_cast<const QLineEdit*>(box) || qobject_cast<const QDateEdit*>(box)) &&
            box->parentWidget() == window)
            boxes.push_back(box->geometry());
    ASSERT_FALSE(boxes.empty());
    const QStringList lines = captions->text().split(QLatin1Char('\n'));
    int shown = 0;
    for (int l = 0; l < lines.size(); ++l) {
        const QString& line = lines[l];
        for (int start = 0; start < line.size();) {
            if (line.at(start).isSpace()) {
                ++start;
                continue;
            }
            int end = start;
            while (end < line.size() && !line.at(end).isSpace())
                ++end;
            const QString caption = line.mid(start, end - start);
            const QRect place = ink(fm, caption).translated(origin + QPoint(fm.horizontalAdvance(line.left(start)),
                                                                           l * fm.lineSpacing()));
            ++shown;
            for (const QRect& box : boxes)
                EXPECT_FALSE(place.intersects(box)) << caption.toStdString() << " reaches under a box";
            // Level with its box: the caption's line lies within the height of the box to its right.
            bool beside_a_box = false;
            for (const QRect& box : boxes)
                beside_a_box = beside_a_box || (box.left() >= place.right() && box.left() - place.right() <= 50 &&
                                                box.top() <= place.top() && place.bottom() <= box.bottom());
            EXPECT_TRUE(beside_a_box) << caption.toStdString() << " stands beside no box";
            start = end;
        }
    }
    EXPECT_EQ(shown, 7);
}

class ListTextsFit : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        install_ui_font();
    }
    void TearDown() override { close_all_windows(); }
};

// The list as a saved note fills it: every value of a note of ordinary lengths, the stored
// date above all, fits its column.
TEST_F(ListTextsFit, NoteSearchWindow)
{
    database->execute(
        "INSERT INTO 打印送货单 (送货单号, 送货日期, 客户名称, 客户地址, 单位, 客户代号, 销售单号, 客户单号, "
        "存货编号, 名称, 数量, 备注, 制表人) VALUES ('1800001', '2026年12月14日', '华南电子', '深圳南山', "
        "'PCS', 'HN01', 'XS0001', 'KH0001', 'A01', '螺丝', '100', '急', '李四')");
    QWidget* window = open_window(note_search_window_definition);
    ASSERT_NE(window, nullptr);
    note_search_query_all_clicked();
    auto* list = window->findChild<QTableView*>(u("超级列表框"));
    ASSERT_EQ(shown_line_count(list), 1);
    expect_every_text_fits(window);
    for (int c = 0; c < shown_column_count(list); ++c) {
        const QModelIndex cell = list->model()->index(0, c);
        QStyleOptionViewItem option;
        option.initFrom(list->viewport());
        option.font = list->font();
        option.fontMetrics = list->fontMetrics();
        EXPECT_LE(list->itemDelegate()->sizeHint(option, cell).width(), list->columnWidth(c))
            << shown_title(list, c).toStdString() << ": " << shown_text(list, 0, c).toStdString();
    }
    EXPECT_EQ(shown_text(list, 0, 2), u("2026年12月14日"));
}

TEST_F(ListTextsFit, PrintInfoWindow)
{
    QWidget* window = open_window(print_info_window_definition);
    ASSERT_NE(window, nullptr);
    expect_every_text_fits(window);
    EXPECT_TRUE(recorder.messages().empty());
}

}  // namespace
}  // namespace desk::test
