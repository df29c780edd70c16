#pragma once
// A window's form written as a table (its title, place, background and every control), and
// the check that compares it with the window the program has loaded.
#include <QColor>
#include <QRect>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace desk::test {

struct ControlRow {
    const char* name;    // object name
    const char* kind;    // the Qt class standing for the control's kind
    const char* parent;  // object name of the window or control it sits in
    QRect place;         // left, top, width, height inside its parent
    std::optional<std::string> text;  // caption or initial text, UTF-8 ("" for none); none: checked apart
};

struct FormRow {
    const char* window;  // the window's type name
    const char* title;
    QRect place;
    std::optional<QColor> background;  // sampled where no control lies
    QPoint background_sample;
    std::vector<ControlRow> controls;
};

// Every difference between the table and the loaded window is a test failure naming the
// control and the property.
void expect_form(QWidget* window, const FormRow& form);

// The texts of a combo box's list, in order.
QStringList combo_entries(QWidget* window, const char* name);
// A list view's column titles and widths, in order.
std::vector<std::pair<QString, int>> list_columns(QWidget* window, const char* name);
// The item texts of the popup menu of that name, in order.
QStringList menu_items(QWidget* window, const char* name);

}  // namespace desk::test
