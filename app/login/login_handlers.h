#pragma once

namespace desk {

// The handlers of LoginWindow. They work on the open window, found by its type name.

// Created: fixed values, report engine, remembered credentials, version check, browser box;
// then shows the window, unless the version check has ended the program.
void login_window_created();

// Fills 编辑框_账号 and 编辑框_密码 from ini.ini; a missing entry leaves its box empty.
void load_saved_credentials();

// Remembers the typed account (plain) and password (scrambled) in ini.ini.
void save_credentials();

// Signs the typed account in; on a grant opens MainWindow and destroys LoginWindow.
void sign_in();

// 透明标签_登陆, left button pressed.
void login_sign_in_label_pressed();

// 透明标签_注册, left button pressed: the home page, where accounts are registered.
void login_register_label_pressed();

}  // namespace desk
