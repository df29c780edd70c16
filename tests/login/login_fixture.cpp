/*
 * Support code for the login tests: two guards point process-wide settings, the program's run
 * directory and PATH, at temporary directories and put the saved value back in their destructors,
 * while free functions drive windows, the settings file and the class registry. A guard must
 * outlive every window and call that relies on what it set.
 */
#include "tests/login/login_fixture.h"

#include "app/login/demo_page.h"
#include "app/login/login_window.h"
#include "app/settings_file.h"
#include "platform/gbk.h"
#include "platform/ini_file.h"
#include "platform/run_directory.h"
#include "platform/windows.h"
#include "report/class_registry.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace desk::test {

TempRunDirectory::TempRunDirectory(bool with_registration_command)
    : previous_(run_directory())
{
    QDir(dir_.path()).mkdir(QStringLiteral("送货 单"));
    path_ = (dir_.path() + QStringLiteral("/送货 单")).toStdString();
    if (with_registration_command)
        QFile::link(QStringLiteral(DESK_BINARY_DIR "/bin/regsvr32"), QString::fromStdString(file("regsvr32")));
    set_run_directory(path_);
}

TempRunDirectory::~TempRunDirectory()
{
    set_run_directory(previous_);
}

EmptyPath::EmptyPath() : previous_(qgetenv("PATH"))
{
    qputenv("PATH", dir_.path().toUtf8());
}

EmptyPath::~EmptyPath()
{
    qputenv("PATH", previous_);
}

QWidget* open_login_window()
{
    return open_window(login_window_definition);
}

void close_all_windows()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!w->objectName().isEmpty())
            destroy_window(w);
    // Posted deleteLater() deletions run now, so the destroyed windows are really gone before the
    // fetch wait and before the next test opens its own.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    wait_for_demo_page_loads();
    QCoreApplication::processEvents();
}

std::string saved_value(const char* section, const char* key)
{
    return gbk_to_utf8(read_ini_value(settings_file_path(), gbk(section), gbk(key)));
}

std::string file_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void write_file_bytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    // A file of the user's own that no one else may change, whatever the umask of the run.
    ::chmod(path.c_str(), 0644);
}

std::string wait_for_registration(const std::string& expected)
{
    (void)QTest::qWaitFor([&] { return registered_module("GridppReport") == expected; }, 60000);
    return registered_module("GridppReport");
}

}  // namespace desk::test
