#include "tests/support/message_recorder.h"

#include "platform/gbk.h"
#include "platform/messages.h"

namespace desk::test {

namespace {
MessageSink saved_messages;
BrowserSink saved_browser;
}  // namespace

MessageRecorder::MessageRecorder()
{
    saved_messages = set_message_sink([this](const std::string& text) { messages_.push_back(gbk_to_utf8(text)); });
    saved_browser = set_browser_sink([this](const std::string& address) { addresses_.push_back(address); });
}

MessageRecorder::~MessageRecorder()
{
    set_message_sink(std::move(saved_messages));
    set_browser_sink(std::move(saved_browser));
}

}  // namespace desk::test
