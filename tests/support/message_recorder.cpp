/*
 * Installs recording sinks for messages and browser addresses while the recorder lives, keeps the
 * sinks that were installed before, and puts them back on destruction.
 */
#include "tests/support/message_recorder.h"

#include "platform/gbk.h"
#include "platform/messages.h"

namespace desk::test {

MessageRecorder::MessageRecorder()
{
    previous_messages_ = set_message_sink([this](const std::string& text) { messages_.push_back(gbk_to_utf8(text)); });
    previous_browser_ = set_browser_sink([this](const std::string& address) { addresses_.push_back(address); });
}

MessageRecorder::~MessageRecorder()
{
    set_message_sink(std::move(previous_messages_));
    set_browser_sink(std::move(previous_browser_));
}

}  // namespace desk::test
