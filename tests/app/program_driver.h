#pragma once
#include <QObject>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

namespace desk::test {

// Plays the user while start_program runs its own message loop: closes each message box it
// finds (noting its text, UTF-8) and, between boxes, runs the scenario's step, which gets its
// chance on every turn until it reports that it is done. Addresses the program hands to the
// browser are noted instead of opened.
class ProgramDriver : public QObject {
public:
    using Step = std::function<bool()>;  // true once it has done its work
    explicit ProgramDriver(std::vector<Step> steps);

    std::vector<std::string> messages;
    std::vector<std::string> opened;

private:
    void turn();
    QTimer timer_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    bool step_running_ = false;
};

}  // namespace desk::test
