/*
 * Finds a control by looking up the open window with find_window and then searching its children
 * for the control's object name. It reads and writes the text of several kinds of box, converting
 * between the program's GBK bytes and Qt's Unicode text. It also hooks mouse presses through an
 * event filter and puts text on the clipboard.
 */
#include "platform/controls.h"

#include "platform/gbk.h"
#include "platform/windows.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace desk {

QWidget* control(const char* window, const char* name)
{
    QWidget* w = find_window(window);
    if (!w)
        return nullptr;
    // findChild searches the whole child tree, not only direct children, and returns the first
    // widget with that object name.
    return w->findChild<QWidget*>(QString::fromUtf8(name));
}

std::string control_text(const char* window, const char* name)
{
    QWidget* w = control(window, name);
    // A missing control gives null, every cast below fails, and the caller gets an empty string.
    // Widgets of any other kind also give an empty string.
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return to_gbk(edit->text());
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        return to_gbk(plain->toPlainText());
    if (auto* rich = qobject_cast<QTextEdit*>(w))
        return to_gbk(rich->toPlainText());
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return to_gbk(combo->currentText());
    if (auto* label = qobject_cast<QLabel*>(w))
        return to_gbk(label->text());
    return {};
}

void set_control_text(const char* window, const char* name, const std::string& gbk_text)
{
    // When the control is missing nothing is written, though the text is still converted.
    QWidget* w = control(window, name);
    const QString text = from_gbk(gbk_text);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        edit->setText(text);
        edit->setCursorPosition(0);  // a text longer than its box shows its beginning
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        plain->setPlainText(text);
    else if (auto* rich = qobject_cast<QTextEdit*>(w))
        rich->setPlainText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(w))
        combo->setEditText(text);
    else if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(text);
}

namespace {

class MousePressFilter : public QObject {
public:
    // The filter is the widget's child, so it is deleted with the widget, along with the handler
    // it holds.
    MousePressFilter(QWidget* widget, Qt::MouseButton button, std::function<void()> handler)
        : QObject(widget), button_(button), handler_(std::move(handler))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == button_) {
            handler_();
            // Returning true swallows a right press, so the widget never sees it. Any other button
            // goes on to the widget after the handler runs.
            return button_ == Qt::RightButton;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    Qt::MouseButton button_;
    std::function<void()> handler_;
};

}  // namespace

void on_mouse_press(QWidget* widget, Qt::MouseButton button, std::function<void()> handler)
{
    if (!widget)
        return;
    // Item views take their mouse events on the viewport.
    QWidget* target = widget;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget))
        target = area->viewport();
    target->installEventFilter(new MousePressFilter(widget, button, std::move(handler)));
}

void set_clipboard_text(const std::string& gbk_text)
{
    QApplication::clipboard()->setText(from_gbk(gbk_text));
}

}  // namespace desk
