#pragma once
#include <memory>
#include <string>

namespace desk::test {

// Ends a flow that stopped half way, so that start_program returns and the test fails instead
// of waiting for ever: after `seconds` it notes a failure naming the stage the flow had
// reached and closes every message box, dialog and window left.
class StuckFlowGuard {
public:
    StuckFlowGuard(int seconds, const std::string& stage);
    ~StuckFlowGuard();
    StuckFlowGuard(const StuckFlowGuard&) = delete;
    StuckFlowGuard& operator=(const StuckFlowGuard&) = delete;

private:
    struct Timers;
    std::unique_ptr<Timers> timers_;
};

}  // namespace desk::test
