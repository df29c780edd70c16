/*
 * Describes LoginWindow: the definition names its form resource, a bind step run on the loaded
 * widgets and the created handler. Binding sets the hint text, hooks the two labels' left-button
 * presses and starts the demo page load.
 */
#include "app/login/login_window.h"

#include "app/login/demo_page.h"
#include "app/login/login_handlers.h"
#include "app/settings.h"
#include "platform/controls.h"

#include <QLabel>
#include <QTextBrowser>

namespace desk {

namespace {

template <class T>
T* child(QWidget* window, const char* name)
{
    // Searches the window's descendants by object name; a missing or differently typed widget
    // gives null.
    return window->findChild<T*>(QString::fromUtf8(name));
}

void bind_login_window(QWidget* window)
{
    // The hint names the home page, which is a setting of the build.
    if (auto* hint = child<QLabel>(window, "透明标签2"))
        hint->setText(QStringLiteral("请用注册的账号登陆 （不支持  中文）\r\n\r\n账号注册:") +
                      QString::fromUtf8(settings().home_page));
    on_mouse_press(child<QWidget>(window, "透明标签_登陆"), Qt::LeftButton, login_sign_in_label_pressed);
    on_mouse_press(child<QWidget>(window, "透明标签_注册"), Qt::LeftButton, login_register_label_pressed);
    // The fetch starts as soon as the window is bound; the view fills in later, on the UI thread.
    if (auto* browser = child<QTextBrowser>(window, "超文本浏览框1"))
        load_demo_page(browser);
}

}  // namespace

const WindowDefinition login_window_definition{"LoginWindow", ":/forms/login_window.ui", bind_login_window,
                                               login_window_created, true};

}  // namespace desk
