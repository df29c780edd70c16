/*
 * Checks a loaded window against a FormRow table and reads back what a form fills in: combo
 * entries, list-view columns and menu items. expect_form first compares the window's object name,
 * title, geometry and, when the table gives a colour, one pixel of a grab of the window. It then
 * finds each ControlRow's control by object name and compares its kind, its parent's name, its
 * geometry and, when the row gives one, its shown text. Each mismatch is a gtest failure traced to
 * the window and the control. The three readers return an empty list when no child of that name
 * and type exists, so the caller's comparison reports it.
 */
#include "tests/forms/form_table.h"

#include "tests/support/list_view_reading.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTableView>
#include <gtest/gtest.h>

namespace desk::test {

namespace {

// Reads the std::string as UTF-8, which is how the tables write their names and texts.
QString u(const std::string& utf8) { return QString::fromStdString(utf8); }

// What the user reads on the control: its caption, or the text in the box.
QString shown_text(const QWidget* w)
{
    // A control of any other kind, such as a QTableView or QToolBar, reads as an empty string, so
    // a row whose text is "" passes for it.
    if (auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(w))
        return edit->text();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(w))
        return plain->toPlainText();
    if (auto* combo = qobject_cast<const QComboBox*>(w))
        return combo->currentText();
    if (auto* group = qobject_cast<const QGroupBox*>(w))
        return group->title();
    return {};
}

}  // namespace

void expect_form(QWidget* window, const FormRow& form)
{
    // Without a window nothing can be read, so this failure is fatal and ends the check; callers
    // test HasFatalFailure() before going on.
    ASSERT_NE(window, nullptr) << form.window;
    EXPECT_EQ(window->objectName(), u(form.window));
    EXPECT_EQ(window->windowTitle(), u(form.title)) << form.window;
    EXPECT_EQ(window->geometry(), form.place) << form.window;
    if (form.background) {
        // The pixel comes from a grab of the rendered window, so any child painted over the sample
        // point would be seen instead of the background.
        const QImage picture = window->grab().toImage();
        EXPECT_EQ(QColor(picture.pixel(form.background_sample)), *form.background) << form.window << " background";
    }
    for (const ControlRow& row : form.controls) {
        SCOPED_TRACE(std::string(form.window) + " / " + row.name);
        auto* w = window->findChild<QWidget*>(u(row.name));
        // A missing control fails once, and the remaining rows are still checked.
        if (!w) {
            ADD_FAILURE() << "no control " << row.name;
            continue;
        }
        EXPECT_TRUE(w->inherits(row.kind)) << row.name << " is a " << w->metaObject()->className();
        // This ASSERT returns from expect_form, so the rows after a control with no parent go
        // unchecked.
        ASSERT_NE(w->parentWidget(), nullptr);
        EXPECT_EQ(w->parentWidget()->objectName(), u(row.parent));
        EXPECT_EQ(w->geometry(), row.place);
        // A row with std::nullopt leaves the text to the caller, as the login browser's page and
        // the delivery note's caption label are.
        if (row.text)
            EXPECT_EQ(shown_text(w), u(*row.text));
    }
}

QStringList combo_entries(QWidget* window, const char* name)
{
    QStringList entries;
    // A missing child, or one of another type, gives an empty list rather than a failure.
    if (auto* combo = window->findChild<QComboBox*>(QString::fromUtf8(name)))
        for (int i = 0; i < combo->count(); ++i)
            entries << combo->itemText(i);
    return entries;
}

std::vector<std::pair<QString, int>> list_columns(QWidget* window, const char* name)
{
    std::vector<std::pair<QString, int>> columns;
    // Only the columns shown_column_count reports are read, and each width is its header section's
    // size in pixels.
    if (auto* list = window->findChild<QTableView*>(QString::fromUtf8(name)))
        for (int c = 0; c < shown_column_count(list); ++c)
            columns.emplace_back(shown_title(list, c), list->horizontalHeader()->sectionSize(c));
    return columns;
}

QStringList menu_items(QWidget* window, const char* name)
{
    QStringList items;
    if (auto* menu = window->findChild<QMenu*>(QString::fromUtf8(name)))
        for (QAction* action : menu->actions())
            items << action->text();
    return items;
}

}  // namespace desk::test
