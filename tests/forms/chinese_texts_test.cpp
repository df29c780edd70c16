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
#include "tests/support/readable_texts.h"
#include "tests/support/test_service.h"
#include "tests/support/window_cleanup.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace desk::test {
namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// The Latin words among the texts, less those the window's form or settings give; each with
// where it stands and its text, UTF-8.
std::vector<std::string> latin_words(const ReadableTexts& texts, const QStringList& allowed)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    std::vector<std::string> found;
    for (const ReadableText& text : texts) {
        QString shown = text.text;
        for (const QString& a : allowed)
            shown.remove(a);
        for (auto it = word.globalMatch(shown); it.hasNext();)
            found.push_back((it.next().captured() + QStringLiteral(" in ") + described(text)).toStdString());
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
    ReadableTexts texts = readable_texts(login);
    // The demo page is the service's own page, not a text of the desk.
    drop_text(texts, login->findChild<QTextBrowser*>(u("超文本浏览框1"))->toPlainText());
    EXPECT_EQ(latin_words(texts, {QString::fromStdString(settings().home_page)}), std::vector<std::string>{});
    QWidget* main = open_window(main_window_definition);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(latin_words(readable_texts(main), {}), std::vector<std::string>{});
}

TEST_F(ChineseTexts, DeliveryNoteWindowWithItsDateBoxCalendarAndGridEditor)
{
    program_state().operator_account = gbk("李四");
    QWidget* window = open_window(delivery_note_window_definition);
    ASSERT_NE(window, nullptr);
    ReadableTexts texts = readable_texts(window);

    // The calendar that drops down from the date box, with its month names, day names and buttons.
    auto* date = window->findChild<QDateEdit*>(u("日期框_送货日期"));
    ASSERT_TRUE(date->calendarPopup());
    QCalendarWidget* calendar = date->calendarWidget();
    ASSERT_NE(calendar, nullptr);
    calendar->show();
    texts << readable_texts(calendar);
    for (int month = 1; month <= 12; ++month)
        for (const QString& name : {calendar->locale().monthName(month), calendar->locale().standaloneMonthName(month)})
            add_readable(texts, calendar, name);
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
    drop_text(texts, window->findChild<QPlainTextEdit*>(u("编辑框_打印模板"))->toPlainText());
    EXPECT_EQ(latin_words(texts, {QStringLiteral("PCS")}), std::vector<std::string>{});
}

TEST_F(ChineseTexts, SearchAndCustomerWindows)
{
    for (const WindowDefinition* definition : {&note_search_window_definition, &customer_window_definition}) {
        QWidget* window = open_window(*definition);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(latin_words(readable_texts(window), {QStringLiteral("信息id")}), std::vector<std::string>{}) << definition->type_name;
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
    EXPECT_EQ(latin_words(readable_texts(window), {}), std::vector<std::string>{});
}

}  // namespace
}  // namespace desk::test
