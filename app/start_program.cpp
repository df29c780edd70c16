#include "app/start_program.h"

#include "app/exit_routine.h"
#include "app/login/demo_page.h"
#include "app/login/login_window.h"
#include "app/message_loop.h"
#include "app/program_state.h"
#include "app/version_check.h"
#include "platform/desktop_sinks.h"
#include "platform/qt_chinese.h"
#include "platform/ui_font.h"
#include "platform/windows.h"

#include <QApplication>
#include <memory>

namespace desk {

namespace {

// The program takes nothing from its command line; Qt gets a name and no options.
std::unique_ptr<QApplication> make_application()
{
    static int argc = 1;
    static char name[] = "desk";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QApplication>(argc, argv);
}

}  // namespace

int start_program()
{
    // The version page is on its way while Qt and the login window set themselves up.
    start_version_page_fetch();
    // One application per process; a caller that made its own (a test) keeps it.
    std::unique_ptr<QApplication> application;
    if (!qApp)
        application = make_application();
    install_desktop_sinks();
    install_chinese_for_qt();
    install_ui_font();

    init_program_state();
    register_exit_routine(release_program_state);
    open_window(login_window_definition);
    run_until_no_window_left();

    // A demo page still on its way is cancelled, and its thread ended before the process tears down.
    wait_for_demo_page_loads();
    run_exit_routines();
    return 0;
}

}  // namespace desk
