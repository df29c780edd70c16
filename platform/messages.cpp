/*
 * Keeps one message sink and one browser sink as function-local statics, each starting as a writer
 * to stderr (message text converted from GBK to UTF-8 first), so both calls work before anything
 * is installed; each setter swaps in its replacement and returns the old one.
 */
#include "platform/messages.h"

#include "platform/gbk.h"

#include <cstdio>

namespace desk {

namespace {

MessageSink& message_sink()
{
    static MessageSink sink = [](const std::string& text) {
        std::fprintf(stderr, "%s\n", gbk_to_utf8(text).c_str());
    };
    return sink;
}

BrowserSink& browser_sink()
{
    static BrowserSink sink = [](const std::string& address) {
        std::fprintf(stderr, "open in browser: %s\n", address.c_str());
    };
    return sink;
}

}  // namespace

void show_message(std::string_view gbk_text)
{
    message_sink()(std::string(gbk_text));
}

MessageSink set_message_sink(MessageSink sink)
{
    // The moved-from static is left valid but unspecified, and is overwritten on the next line.
    MessageSink previous = std::move(message_sink());
    message_sink() = std::move(sink);
    return previous;
}

void open_in_browser(std::string_view address)
{
    browser_sink()(std::string(address));
}

BrowserSink set_browser_sink(BrowserSink sink)
{
    BrowserSink previous = std::move(browser_sink());
    browser_sink() = std::move(sink);
    return previous;
}

}  // namespace desk
