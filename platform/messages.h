#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace desk {

// Every message of the program goes through here: its GBK text, one OK button, no title of
// the program's own; it returns when the user has closed it. The program installs the
// message box at start (platform/message_box.h); tests install a recorder.
void show_message(std::string_view gbk_text);

using MessageSink = std::function<void(const std::string& gbk_text)>;
MessageSink set_message_sink(MessageSink sink);  // gives back the previous sink

// Opening an address in the desktop's default browser goes through the same kind of seam.
void open_in_browser(std::string_view address);
using BrowserSink = std::function<void(const std::string& address)>;
BrowserSink set_browser_sink(BrowserSink sink);

}  // namespace desk
