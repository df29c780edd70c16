#pragma once
#include <QWidget>
#include <functional>
#include <string>

namespace desk {

// A control of an open window, by the window's type name and the control's name as the
// form gives it (both UTF-8 here). Null when either is missing.
QWidget* control(const char* window, const char* name);

template <class T>
T* control_as(const char* window, const char* name)
{
    return qobject_cast<T*>(control(window, name));
}

// The text of an edit box, multi-line box, combo box or label, as GBK; and its write.
std::string control_text(const char* window, const char* name);
void set_control_text(const char* window, const char* name, const std::string& gbk_text);

// Calls the handler when the given mouse button is pressed on the widget.
void on_mouse_press(QWidget* widget, Qt::MouseButton button, std::function<void()> handler);

// Puts a text on the clipboard, in place of what it held.
void set_clipboard_text(const std::string& gbk_text);

}  // namespace desk
