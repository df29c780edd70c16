/*
 * Moves the remembered account and password between ini.ini and LoginWindow's edit boxes. The
 * account is stored as typed, and the password goes through the scrambler, with the build's factor
 * as both multiplier and offset.
 */
#include "app/login/login_handlers.h"

#include "app/login/scrambler.h"
#include "app/settings.h"
#include "app/settings_file.h"
#include "platform/controls.h"
#include "platform/gbk.h"
#include "platform/ini_file.h"

namespace desk {

void load_saved_credentials()
{
    const std::string file = settings_file_path();
    const int factor = settings().scramble_factor;
    set_control_text("LoginWindow", "编辑框_账号", read_ini_value(file, gbk("登陆账号"), gbk("账号")));
    set_control_text("LoginWindow", "编辑框_密码",
                     unscramble_text(read_ini_value(file, gbk("登陆密码"), gbk("密码")), factor, factor));
}

void save_credentials()
{
    const std::string file = settings_file_path();
    const int factor = settings().scramble_factor;
    write_ini_value(file, gbk("登陆账号"), gbk("账号"), control_text("LoginWindow", "编辑框_账号"));
    // Saving and loading must use the same factor, or the stored password unscrambles to other
    // bytes.
    write_ini_value(file, gbk("登陆密码"), gbk("密码"),
                    scramble_text(control_text("LoginWindow", "编辑框_密码"), factor, factor));
}

}  // namespace desk
