#include "app/login/login_handlers.h"

#include "app/deploy_report_engine.h"
#include "app/program_state.h"
#include "app/version_check.h"
#include "platform/controls.h"
#include "platform/windows.h"

namespace desk {

namespace {

// The browser box moves into the shape box, 20 pixels wider than it so that its scroll bar
// lies beyond the frame's right edge.
void place_browser_box()
{
    QWidget* browser = control("LoginWindow", "超文本浏览框1");
    QWidget* shape = control("LoginWindow", "外形框1");
    if (!browser || !shape)
        return;
    browser->setParent(shape);
    browser->setGeometry(0, 0, shape->width() + 20, shape->height());
    browser->show();
}

}  // namespace

void login_window_created()
{
    ProgramState& state = program_state();
    state.program_version = "1.1";
    state.value_separator = "','";
    deploy_report_engine();
    load_saved_credentials();
    if (!check_version())
        return;  // LoginWindow is gone and the program ends
    place_browser_box();
    pause_milliseconds(300);
    if (QWidget* window = find_window("LoginWindow"))
        window->show();
}

}  // namespace desk
