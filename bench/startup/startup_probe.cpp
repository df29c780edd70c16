// One start for the start-up benchmark; prints "shown" the moment its window is shown.
//   startup_probe desk <service host> <CA file> <run directory>
//       the program's own start: state, login window with engine deployment, remembered
//       credentials, version check against the service, browser box, pause, show
//   startup_probe bare
//       a bare Qt program: one form loaded from the resources and shown
#include "app/exit_routine.h"
#include "app/login/login_window.h"
#include "app/program_state.h"
#include "app/settings.h"
#include "platform/messages.h"
#include "platform/run_directory.h"
#include "platform/windows.h"

#include <QApplication>
#include <QFile>
#include <QUiLoader>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

[[noreturn]] void report_shown(bool shown)
{
    std::puts(shown ? "shown" : "not shown");
    std::fflush(stdout);
    std::_Exit(0);  // the benchmark times the start only
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], "bare") == 0) {
        QUiLoader loader;
        QFile form(QStringLiteral(":/forms/login_window.ui"));
        form.open(QIODevice::ReadOnly);
        QWidget* window = loader.load(&form);
        if (window)
            window->show();
        report_shown(window && window->isVisible());
    }
    if (argc == 5 && std::strcmp(argv[1], "desk") == 0) {
        desk::settings().service_host = desk::settings().home_page = argv[2];
        desk::settings().extra_ca_file = argv[3];
        desk::set_run_directory(argv[4]);
        desk::set_message_sink([](const std::string&) { report_shown(false); });
        desk::init_program_state();
        desk::register_exit_routine(desk::release_program_state);
        QWidget* window = desk::open_window(desk::login_window_definition);
        report_shown(window && window->isVisible());
    }
    std::fputs("usage: startup_probe bare | desk <host> <ca> <run dir>\n", stderr);
    return 2;
}
