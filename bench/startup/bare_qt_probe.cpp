// The start-up benchmark's baseline: a bare Qt program, linked with Qt Widgets and UiTools
// alone, that loads one form (the login form with its picture) and shows it in the program's
// font, which every form needs. Prints "shown" the moment the form is shown.
#include "platform/ui_font.h"

#include <QApplication>
#include <QFile>
#include <QUiLoader>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    desk::install_ui_font();
    QUiLoader loader;
    QFile form(QStringLiteral(":/forms/login_window.ui"));
    QWidget* window = form.open(QIODevice::ReadOnly) ? loader.load(&form) : nullptr;
    if (window)
        window->show();
    std::puts(window && window->isVisible() ? "shown" : "not shown");
    std::fflush(stdout);
    std::_Exit(0);  // the benchmark times the start only
}
