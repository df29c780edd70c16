/*
 * Implements the guard with two Qt timers. A single-shot timer fires after the given seconds,
 * records a failure naming the current stage, and starts a sweep timer. Every 100 ms the sweep
 * closes one window. Closing only one per tick lets each nested modal loop unwind before the next
 * close.
 */
#include "tests/e2e/stuck_flow_guard.h"

#include "platform/windows.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>

namespace desk::test {

struct StuckFlowGuard::Timers {
    QTimer fire;
    QTimer sweep;
};

namespace {

// One window at a time, the topmost first: each modal loop ends when its window goes.
void close_one_window()
{
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            destroy_window(modal);
        return;
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !w->inherits("QMenu")) {
            destroy_window(w);
            return;
        }
}

}  // namespace

StuckFlowGuard::StuckFlowGuard(int seconds, const std::string& stage) : timers_(std::make_unique<Timers>())
{
    timers_->fire.setSingleShot(true);
    // stage is captured by reference and must outlive the guard; the failure shows its value at
    // the moment the timer fires.
    QObject::connect(&timers_->fire, &QTimer::timeout, [this, &stage] {
        ADD_FAILURE() << "the flow stopped at: " << stage;
        timers_->sweep.start(100);
    });
    QObject::connect(&timers_->sweep, &QTimer::timeout, [] { close_one_window(); });
    timers_->fire.start(seconds * 1000);
}

StuckFlowGuard::~StuckFlowGuard() = default;

}  // namespace desk::test
