// Every kind of box refuses what GBK cannot hold, however it arrives: typed, pasted or
// composed by an input method. What the box then shows is what converts to GBK unchanged.
#include "platform/gbk.h"
#include "platform/gbk_input_guard.h"
#include "tests/support/typing.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace desk {
namespace {

class GbkInputGuard : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        line = new QLineEdit;
        password = new QLineEdit;
        password->setEchoMode(QLineEdit::Password);
        combo = new QComboBox;
        combo->setEditable(true);
        multi_line = new QPlainTextEdit;
        grid = new QTableWidget(2, 2);
        grid->setItem(1, 1, new QTableWidgetItem);
        date = new QDateEdit(QDate(2026, 12, 14));
        for (QWidget* w : std::initializer_list<QWidget*>{line, password, combo, multi_line, grid, date})
            layout->addWidget(w);
        refuse_non_gbk_input(window.get());
        window->show();
    }

    // The box's editing widget for a route: the grid's is the editor it opens for a cell.
    QWidget* editing_widget(QWidget* box)
    {
        if (box == combo)
            return combo->lineEdit();
        if (box == grid) {
            grid->setCurrentCell(1, 1);
            grid->editItem(grid->item(1, 1));
            return grid->indexWidget(grid->currentIndex());
        }
        return box;
    }

    QString shown(QWidget* box)
    {
        if (box == grid) {
            grid->setCurrentCell(0, 0);  // ends the edit, keeping what the editor holds
            return grid->item(1, 1)->text();
        }
        if (box == multi_line)
            return multi_line->toPlainText();
        if (box == combo)
            return combo->currentText();
        return static_cast<QLineEdit*>(box)->text();
    }

    std::unique_ptr<QWidget> window;
    QLineEdit* line = nullptr;
    QLineEdit* password = nullptr;
    QComboBox* combo = nullptr;
    QPlainTextEdit* multi_line = nullptr;
    QTableWidget* grid = nullptr;
    QDateEdit* date = nullptr;
};

void paste(QWidget* w, const QString& text)
{
    QApplication::clipboard()->setText(text);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->paste();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        plain->paste();
}

// Takes away the tool tip at once; hiding it lets it fade out for a while.
void dismiss_tool_tip()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel"))
            delete w;
}

// The visible tool tip's place, or an empty rectangle when none is shown.
QRect tool_tip_place()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible())
            return w->geometry();
    return {};
}

void compose(QWidget* w, const QString& text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(w, &event);
}

TEST_F(GbkInputGuard, EveryBoxRefusesWhatGbkCannotHoldHoweverItArrives)
{
    const struct {
        QString input, kept;
    } texts[] = {
        {QStringLiteral("甲\U0001F600公司\u20AC1"), QStringLiteral("甲公司1")},  // emoji, €
        {QStringLiteral("\U00020000x\U0002A6D6"), QStringLiteral("x")},          // CJK Extension B
        {QStringLiteral("送货单 乗'\\\"%_é·"), QStringLiteral("送货单 乗'\\\"%_é·")},  // all held
    };
    const struct {
        const char* name;
        std::function<void(QWidget*, const QString&)> enter;
    } routes[] = {
        {"typed", test::type_characters},
        {"pasted", paste},
        {"composed", compose},
    };
    QWidget* const boxes[] = {line, password, combo, multi_line, grid};
    for (QWidget* box : boxes)
        for (const auto& route : routes) {
            if (box == grid && route.name == std::string("pasted"))
                continue;  // a cell editor is an edit box: covered as one
            for (const auto& t : texts) {
                SCOPED_TRACE(box->metaObject()->className() + std::string(" ") + route.name + ": " +
                             t.input.toStdString());
                if (auto* edit = qobject_cast<QLineEdit*>(box))
                    edit->clear();
                multi_line->clear();
                combo->setEditText(QString());
                grid->item(1, 1)->setText(QString());
                QWidget* target = editing_widget(box);
                ASSERT_NE(target, nullptr);
                dismiss_tool_tip();
                route.enter(target, t.input);
                // A refusal is said just below the box, without a dialog; nothing is said otherwise.
                const QRect tip = tool_tip_place();
                if (t.kept != t.input) {
                    EXPECT_TRUE(QToolTip::isVisible());
                    EXPECT_EQ(QToolTip::text().toStdString(), "此字符无法保存，已略去");
                    const QRect box_place(target->mapToGlobal(QPoint(0, 0)), target->size());
                    EXPECT_GE(tip.top(), box_place.bottom());
                    EXPECT_LE(tip.top(), box_place.bottom() + 24);
                    EXPECT_NEAR(tip.left(), box_place.left(), 8);
                    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
                } else {
                    EXPECT_TRUE(tip.isEmpty()) << "a tip though every character was kept";
                }
                if (auto* edit = qobject_cast<QLineEdit*>(target)) {
                    EXPECT_EQ(edit->cursorPosition(), edit->text().size());  // after the last kept character
                }
                const QString text = shown(box);
                EXPECT_EQ(text.toStdString(), t.kept.toStdString());
                EXPECT_EQ(from_gbk(to_gbk(text)), text);
            }
        }
}

TEST_F(GbkInputGuard, LineBreaksStayInMultiLineBoxes)
{
    test::type_characters(multi_line, QStringLiteral("第一行"));
    QTest::keyClick(multi_line, Qt::Key_Return);
    test::type_characters(multi_line, QStringLiteral("第二\U0001F600行"));
    EXPECT_EQ(multi_line->toPlainText().toStdString(), "第一行\n第二行");
}

}  // namespace
}  // namespace desk
