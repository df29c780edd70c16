#include "tests/app/program_driver.h"

#include "platform/messages.h"

#include <QApplication>
#include <QMessageBox>

namespace desk::test {

ProgramDriver::ProgramDriver(std::vector<Step> steps) : steps_(std::move(steps))
{
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { turn(); });
    timer_.start(20);
}

void ProgramDriver::turn()
{
    // start_program installs the desktop's opener; this run notes addresses instead.
    set_browser_sink([this](const std::string& address) { opened.push_back(address); });
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        messages.push_back(box->text().toStdString());
        box->accept();
        return;
    }
    // A step may open a box of its own (the sign-in does); it runs apart from this timer,
    // which Qt does not fire again while its handler is still running.
    if (step_running_ || next_ >= steps_.size())
        return;
    step_running_ = true;
    QTimer::singleShot(0, this, [this] {
        if (steps_[next_]())
            ++next_;
        step_running_ = false;
    });
}

}  // namespace desk::test
