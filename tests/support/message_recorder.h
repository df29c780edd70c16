#pragma once
#include <functional>
#include <string>
#include <vector>

namespace desk::test {

// While it lives, every message the program shows is recorded (as UTF-8, for readable
// assertions) instead of opening a box; so is every address opened in the browser.
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    const std::vector<std::string>& messages() const { return messages_; }
    const std::vector<std::string>& opened_addresses() const { return addresses_; }
    void clear() { messages_.clear(); addresses_.clear(); }

private:
    std::vector<std::string> messages_;
    std::vector<std::string> addresses_;
    // What was installed before, put back when this recorder goes (recorders may nest).
    std::function<void(const std::string&)> previous_messages_;
    std::function<void(const std::string&)> previous_browser_;
};

}  // namespace desk::test
