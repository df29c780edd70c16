// One start of the program for the start-up benchmark: start_program itself, pointed at the
// benchmark's service and run directory. Prints "shown" the moment the login window is
// shown, or "not shown" when a message box comes first, and ends there.
//   startup_probe <service host> <CA file> <run directory>
#include "app/settings.h"
#include "app/start_program.h"
#include "platform/run_directory.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void report_shown(bool shown)
{
    std::puts(shown ? "shown" : "not shown");
    std::fflush(stdout);
    std::_Exit(0);  // the benchmark times the start only
}

class FirstWindowWatch : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (qobject_cast<QMessageBox*>(watched))
                report_shown(false);
            if (watched->objectName() == QStringLiteral("LoginWindow"))
                report_shown(true);
        }
        return false;
    }
};

// Runs inside the application's constructor, which start_program calls.
void watch_first_window()
{
    QCoreApplication::instance()->installEventFilter(new FirstWindowWatch);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fputs("usage: startup_probe <service host> <CA file> <run directory>\n", stderr);
        return 2;
    }
    desk::settings().service_host = desk::settings().home_page = argv[1];
    desk::settings().extra_ca_file = argv[2];
    desk::set_run_directory(argv[3]);
    qAddPreRoutine(watch_first_window);
    desk::start_program();
    report_shown(false);
}
