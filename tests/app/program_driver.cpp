#include "tests/app/program_driver.h"

#include "platform/messages.h"
#include "platform/windows.h"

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
    // Qt does not fire this timer again while its handler runs, so an action that waits in
    // a nested loop (a message box, a modal window) runs from a timer of its own.
    if (next_ < steps_.size() && steps_[next_].ready()) {
        auto act = steps_[next_++].act;
        QTimer::singleShot(0, this, act);
    }
}

bool window_visible(const char* type_name)
{
    QWidget* w = find_window(type_name);
    return w && w->isVisible();
}

}  // namespace desk::test
