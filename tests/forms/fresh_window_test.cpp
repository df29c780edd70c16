// Each menu selection builds its window anew: whatever the user did in the first instance
// (typed texts, grid cells, list lines, the date, the column box) is gone in the second.
#include "app/main/main_window.h"
#include "platform/gbk.h"
#include "platform/list_lines.h"
#include "platform/list_model.h"
#include "platform/list_view.h"
#include "platform/windows.h"
#include "tests/support/database_test.h"
#include "tests/support/list_view_reading.h"

#include <QAction>
#include <QCoreApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTimer>
#include <QTableView>
#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace desk::test {
namespace {

// Everything the user can change in a window, by control name.
std::map<QString, QString> what_it_shows(QWidget* window)
{
    std::map<QString, QString> shown;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const QString name = w->objectName();
        // Unnamed widgets, and Qt's internal children whose names start with qt_, are skipped, so
        // only the form's controls are compared.
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        // The line edit inside a QDateEdit is skipped here; the date box itself is read below as
        // its ISO date.
        if (auto* edit = qobject_cast<QLineEdit*>(w); edit && !qobject_cast<QDateEdit*>(w->parentWidget()))
            shown[name] = edit->text();
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
            shown[name] = plain->toPlainText();
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            shown[name] = combo->currentText();
        else if (auto* date = qobject_cast<QDateEdit*>(w))
            shown[name] = date->date().toString(Qt::ISODate);
        else if (auto* grid = qobject_cast<QTableWidget*>(w)) {
            // Every cell, including row 0's titles, is joined with '|' into one string, so a
            // change to any cell changes the entry.
            QStringList cells;
            for (int r = 0; r < grid->rowCount(); ++r)
                for (int c = 0; c < grid->columnCount(); ++c)
                    cells << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
            shown[name] = cells.join(QLatin1Char('|'));
        } else if (auto* list = qobject_cast<QTableView*>(w))
            shown[name] = QString::number(shown_line_count(list));
    }
    // Maps each control's object name to one string, so two instances can be compared with a
    // single map equality.
    return shown;
}

// What a user might leave behind: text in every box and cell, a list line, another date.
void use(QWidget* window)
{
    const QString typed = QStringLiteral("上次");
    // Line edits inside date and combo boxes are skipped, because those boxes get their own values
    // below.
    for (auto* edit : window->findChildren<QLineEdit*>())
        if (!qobject_cast<QDateEdit*>(edit->parentWidget()) && !qobject_cast<QComboBox*>(edit->parentWidget()))
            edit->setText(typed);
    for (auto* plain : window->findChildren<QPlainTextEdit*>())
        plain->setPlainText(typed);
    for (auto* combo : window->findChildren<QComboBox*>())
        combo->setEditText(typed);
    // A fixed, distinct date: if the second instance kept it, its ISO string would differ from the
    // first instance's.
    for (auto* date : window->findChildren<QDateEdit*>())
        date->setDate(QDate(2001, 2, 3));
    // Starting at 1 leaves row 0, which holds the titles, and column 0 alone.
    for (auto* grid : window->findChildren<QTableWidget*>())
        for (int r = 1; r < grid->rowCount(); ++r)
            for (int c = 1; c < grid->columnCount(); ++c)
                grid->setItem(r, c, new QTableWidgetItem(typed));
    // Lists without a ListModel are skipped.
    for (auto* list : window->findChildren<QTableView*>())
        if (ListModel* lines = list_model(list))
            lines->append([&typed, lines](ListLines& added) {
                // The line is handed over as GBK bytes: one string_view per column, all of them
                // viewing the same converted string.
                const std::string cell = to_gbk(typed);
                std::vector<std::string_view> cells(static_cast<std::size_t>(lines->columnCount()), cell);
                added.append(cells.data());
                return true;
            });
    // Marks this widget object itself, so the second selection can tell whether it was handed the
    // same object again.
    window->setProperty("desk_test_used", true);
}

class FreshWindow : public DatabaseTest {
protected:
    void TearDown() override
    {
        destroy_window("MainWindow");
        // Delivers the pending deferred deletions, so that windows closed during the test are
        // actually destroyed before the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Selects the menu item; inside the modal window, `inside` runs, then the window closes.
    static void select(QWidget* main, const char* item, const char* window, const std::function<void(QWidget*)>& inside)
    {
        // Queued with zero delay, so it runs inside the modal loop that trigger() enters; if it
        // ran straight away, the window would not exist yet.
        QTimer::singleShot(0, [=] {
            QWidget* w = find_window(window);
            ASSERT_NE(w, nullptr) << window;
            inside(w);
            // Closing the window ends its modal loop and lets trigger() return.
            w->close();
        });
        // The action is found by its object name, and trigger() returns only after the window has
        // closed.
        main->findChild<QAction*>(QString::fromUtf8(item))->trigger();
    }
};

TEST_F(FreshWindow, NothingOfTheFirstInstanceSurvivesIntoTheSecond)
{
    QWidget* main = open_window(main_window_definition);
    ASSERT_NE(main, nullptr);
    // Each pair is a menu action's object name and the type name of the window it opens.
    const std::pair<const char*, const char*> items[] = {{"菜单项_送货单", "DeliveryNoteWindow"},
                                                         {"菜单项_设置客户资料", "CustomerWindow"},
                                                         {"菜单项_基本信息", "PrintInfoWindow"}};
    for (const auto& [item, window] : items) {
        SCOPED_TRACE(window);
        std::map<QString, QString> first, second;
        // Starts as true, so the check still fails if the second selection never ran its lambda.
        bool second_was_used = true;
        select(main, item, window, [&](QWidget* w) {
            first = what_it_shows(w);
            use(w);
            // Guards against a use() that changes nothing, which would make the later equality
            // prove nothing.
            ASSERT_NE(what_it_shows(w), first) << "the test changed nothing";
        });
        select(main, item, window, [&](QWidget* w) {
            second = what_it_shows(w);
            second_was_used = w->property("desk_test_used").isValid();
        });
        // An empty map would make the equality with the second instance hold trivially.
        EXPECT_FALSE(first.empty());
        EXPECT_EQ(second, first);
        EXPECT_FALSE(second_was_used);
    }
    // front() is evaluated only when the check fails, that is, only when the list is not empty.
    EXPECT_TRUE(recorder.messages().empty()) << recorder.messages().front();
}

}  // namespace
}  // namespace desk::test
