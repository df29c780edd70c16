#pragma once
#include <QObject>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

namespace desk::test {

// Plays the user while start_program runs its own message loop: closes each message box it
// finds (noting its text, UTF-8) and runs the scenario's steps in order, each once it is
// ready. A step's action runs apart from the driver, so an action that opens a modal window
// does not stop the next steps from acting inside it. Addresses the program hands to the
// browser are noted instead of opened.
class ProgramDriver : public QObject {
public:
    struct Step {
        std::function<bool()> ready;  // looked at on every turn, until true; no side effects
        std::function<void()> act;
    };
    explicit ProgramDriver(std::vector<Step> steps);

    std::vector<std::string> messages;
    std::vector<std::string> opened;

private:
    void turn();
    QTimer timer_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
};

// Ready when the window of that type is open and visible.
bool window_visible(const char* type_name);

}  // namespace desk::test
