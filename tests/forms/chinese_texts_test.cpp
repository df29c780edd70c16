// Every text a user can meet in the desk's windows is Chinese: captions, tool tips, menus, the
// edit boxes' context menus, the date box and its calendar. The only Latin words are those the
// forms themselves give ("PCS", "信息id") and the home page's address.
#include "app/main/main_window.h"
#include "app/program_state.h"
#include "app/settings.h"
#include "masterdata/customer_window.h"
#include "masterdata/print_info_window.h"
#include "notes/delivery_note_window.h"
#include "notes/note_search_window.h"
#include "platform/gbk.h"
#include "platform/qt_chinese.h"
#include "platform/windows.h"
#include "tests/login/login_fixture.h"
#include "tests/support/database_test.h"
#include "tests/support/test_service.h"
#include "tests/support/window_cleanup.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTimer>
#include <gtest/gtest.h>

namespace desk::test {
namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// What a user reads of an item or action text: no mnemonic marks, no shortcut after the tab.
QString as_read(QString text)
{
    text = text.section(QLatin1Char('\t'), 0, 0);
    return text.remove(QLatin1Char('&'));
}

void collect_actions(const QList<QAction*>& actions, QStringList& out)
{
    for (QAction* action : actions) {
        out << as_read(action->text()) << as_read(action->toolTip()) << action->statusTip() << action->whatsThis();
        if (QMenu* menu = action->menu())
            collect_actions(menu->actions(), out);
    }
}

// The popup a widget opens for a context-menu request, read and closed again, whether it
// waits for a choice or not.
QStringList context_menu_texts(QWidget* widget)
{
    QStringList texts;
    bool opened = false;
    QTimer::singleShot(0, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            opened = true;
            collect_actions(menu->actions(), texts);
            menu->close();
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(4, 4), widget->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(widget, &event);
    QCoreApplication::processEvents();
    EXPECT_TRUE(opened) << "no context menu from " << widget->metaObject()->className();
    return texts;
}

// Every text the window and its controls can show, their context menus included.
QStringList texts_of(QWidget* window)
{
    QStringList texts{window->windowTitle()};
    collect_actions(window->actions(), texts);
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        texts << w->toolTip() << w->statusTip() << w->whatsThis();
        collect_actions(w->actions(), texts);
        if (auto* label = qobject_cast<QLabel*>(w))
            texts << label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            texts << as_read(button->text());
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            texts << group->title();
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
        else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w))
            texts << spin->text();
        if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->model())
            for (Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
                const int n = o == Qt::Horizontal ? view->model()->columnCount() : view->model()->rowCount();
                for (int i = 0; i < n; ++i)
                    texts << view->model()->headerData(i, o).toString();
            }
        // A box the user cannot reach (a disabled one) opens no menu.
        const bool reachable = w->isVisible() && w->isEnabled();
        if (auto* edit = qobject_cast<QLineEdit*>(w); edit && edit->isVisible()) {
            texts << edit->text() << edit->placeholderText();
            if (reachable)
                texts << context_menu_texts(edit);
        }
        if (auto* edit = qobject_cast<QPlainTextEdit*>(w); edit && edit->isVisible()) {
            texts << edit->toPlainText() << edit->placeholderText();
            if (reachable)
                texts << context_menu_texts(edit->viewport());
        }
        if (auto* date = qobject_cast<QDateEdit*>(w); date && reachable)
            texts << context_menu_texts(date);
    }
    return texts;
}

// The Latin words among the texts, less those the window's form or settings give; each with
// its text, UTF-8.
std::vector<std::string> latin_words(const QStringList& texts, const QStringList& allowed)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    std::vector<std::string> found;
    for (QString text : texts) {
        for (const QString& a : allowed)
            text.remove(a);
        for (auto it = word.globalMatch(text); it.hasNext();)
            found.push_back((it.next().captured() + QStringLiteral(" in \"") + text + QLatin1Char('"')).toStdString());
    }
    return found;
}

class ChineseTexts : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(install_chinese_for_qt()); }
    void TearDown() override { close_all_windows(); }
};

TEST_F(ChineseTexts, LoginAndMainWindows)
{
    TempRunDirectory run_dir;
    TestService service;
    service.use_for_program();
    QWidget* login = open_login_window();
    ASSERT_NE(login, nullptr);
    QStringList texts = texts_of(login);
    // The demo page is the service's own page, not a text of the desk.
    texts.removeAll(login->findChild<QTextBrowser*>(u("超文本浏览框1"))->toPlainText());
    EXPECT_EQ(latin_words(texts, {QString::fromStdString(settings().home_page)}), std::vector<std::string>{});
    QWidget* main = open_window(main_window_definition);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(latin_words(texts_of(main), {}), std::vector<std::string>{});
}

TEST_F(ChineseTexts, DeliveryNoteWindowWithItsDateBoxCalendarAndGridEditor)
{
    program_state().operator_account = gbk("李四");
    QWidget* window = open_window(delivery_note_window_definition);
    ASSERT_NE(window, nullptr);
    QStringList texts = texts_of(window);

    // The calendar that drops down from the date box, with its month names, day names and buttons.
    auto* date = window->findChild<QDateEdit*>(u("日期框_送货日期"));
    ASSERT_TRUE(date->calendarPopup());
    QCalendarWidget* calendar = date->calendarWidget();
    ASSERT_NE(calendar, nullptr);
    calendar->show();
    texts << texts_of(calendar);
    for (int month = 1; month <= 12; ++month)
        texts << calendar->locale().monthName(month) << calendar->locale().standaloneMonthName(month);
    calendar->hide();

    // A grid cell's editor, as the user opens it to type a line.
    auto* grid = window->findChild<QTableWidget*>(u("高级表格"));
    grid->setCurrentCell(1, 1);
    if (!grid->item(1, 1))
        grid->setItem(1, 1, new QTableWidgetItem);
    grid->editItem(grid->item(1, 1));
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
    ASSERT_NE(editor, nullptr);
    texts << context_menu_texts(editor);

    // The print template is a hidden box that nobody reads on screen.
    texts.removeAll(window->findChild<QPlainTextEdit*>(u("编辑框_打印模板"))->toPlainText());
    EXPECT_EQ(latin_words(texts, {QStringLiteral("PCS")}), std::vector<std::string>{});
}

TEST_F(ChineseTexts, SearchAndCustomerWindows)
{
    for (const WindowDefinition* definition : {&note_search_window_definition, &customer_window_definition}) {
        QWidget* window = open_window(*definition);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(latin_words(texts_of(window), {QStringLiteral("信息id")}), std::vector<std::string>{}) << definition->type_name;
        destroy_window(window);
    }
}

class ChinesePrintInfoTexts : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(install_chinese_for_qt());
    }
    void TearDown() override { close_all_windows(); }
};

TEST_F(ChinesePrintInfoTexts, PrintInfoWindow)
{
    QWidget* window = open_window(print_info_window_definition);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(latin_words(texts_of(window), {}), std::vector<std::string>{});
}

}  // namespace
}  // namespace desk::test
