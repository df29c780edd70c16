/*
 * Handles LoginWindow's sign-in. It checks both boxes and asks the service with the typed
 * credentials. On a grant it stores the reply's connection values and the account in the program
 * state, remembers the credentials and swaps LoginWindow for MainWindow.
 */
#include "app/login/login_handlers.h"

#include "app/login/sign_in_reply.h"
#include "app/login/sign_in_request.h"
#include "app/main/main_window.h"
#include "app/program_state.h"
#include "app/settings.h"
#include "platform/controls.h"
#include "platform/gbk.h"
#include "platform/messages.h"
#include "platform/windows.h"

namespace desk {

void sign_in()
{
    // Taken as typed: a box holding only spaces is not empty.
    const std::string account = control_text("LoginWindow", "编辑框_账号");
    const std::string password = control_text("LoginWindow", "编辑框_密码");
    if (account.empty() || password.empty()) {
        show_message(gbk("账号或密码不可为空！"));
        return;
    }

    // The fetch result goes straight to the decoder, which treats an unreachable service or an
    // error status as not granted.
    const SignInReply reply = decode_sign_in_reply(https_get(sign_in_address(account, password)),
                                                   settings().scramble_factor);
    if (!reply.granted) {
        show_message(gbk("登陆失败"));
        return;
    }

    ProgramState& state = program_state();
    state.server_host = reply.server_host;
    state.database_name = reply.database_name;
    state.database_user = state.database_name;
    state.database_password = reply.database_password;
    state.operator_account = account;
    // Credentials are saved only after a grant, so ini.ini never keeps a refused pair.
    save_credentials();
    show_message(gbk("登录成功"));

    // MainWindow first, so the program always has a window while LoginWindow goes.
    open_window(main_window_definition);
    destroy_window("LoginWindow");
}

void login_sign_in_label_pressed()
{
    sign_in();
}

void login_register_label_pressed()
{
    open_in_browser(settings().home_page);
}

}  // namespace desk
