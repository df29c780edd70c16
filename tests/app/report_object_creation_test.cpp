// Creating the report object from the class registry, and where that registry lives.
#include "app/program_state.h"
#include "report/class_registry.h"
#include "report/report_factory.h"
#include "report/report_object_holder.h"
#include "tests/support/message_recorder.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sstream>
#include <unistd.h>

namespace desk::test {
namespace {

bool mapped_into_this_process(const std::string& path)
{
    std::ifstream maps("/proc/self/maps");
    std::stringstream text;
    text << maps.rdbuf();
    return text.str().find(path) != std::string::npos;
}

TEST(ReportObjectCreation, ARegisteredLibraryThatIsNoEngineIsToldAndUnloadedAgain)
{
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("not_an_engine.so"));
    ASSERT_TRUE(QFile::copy(QStringLiteral("/lib/x86_64-linux-gnu/libz.so.1"), copy));
    const std::string module = copy.toStdString();
    ASSERT_TRUE(register_class("GridppReport", module));
    init_program_state();

    MessageRecorder recorder;
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_FALSE(ensure_report_object()) << attempt;
        EXPECT_FALSE(program_state().report_object->holds_object()) << attempt;
        EXPECT_FALSE(mapped_into_this_process(module)) << attempt;
    }
    ASSERT_EQ(recorder.messages().size(), 2u);
    EXPECT_EQ(recorder.messages()[0].rfind("打印控件已损坏，无法打印。", 0), 0u) << recorder.messages()[0];
    std::remove(class_registry_path().c_str());
}

// A module or a registry that another user could have written is never loaded: the print is
// refused with a message, and nothing of the module enters the process.
TEST(ReportObjectCreation, AModuleOrRegistryAnotherUserCouldWriteIsNeverLoaded)
{
    QTemporaryDir dir;
    const std::string module = dir.filePath(QStringLiteral("gregn6.dll")).toStdString();
    const struct {
        const char* what;
        mode_t module_mode;
        uid_t module_owner;  // -1: the test's own user
        mode_t registry_mode;
        const char* message_start;
    } cases[] = {
        {"module writable by all", 0666, static_cast<uid_t>(-1), 0600, "打印控件已损坏，无法打印。"},
        {"module writable by its group", 0664, static_cast<uid_t>(-1), 0600, "打印控件已损坏，无法打印。"},
        {"module of another user", 0644, 65534, 0600, "打印控件已损坏，无法打印。"},
        {"registry writable by others", 0644, static_cast<uid_t>(-1), 0606, "打印控件未注册"},
    };
    for (const auto& c : cases) {
        std::remove(module.c_str());
        ASSERT_TRUE(QFile::copy(QStringLiteral(DESK_BINARY_DIR "/engine/libgregn6.so"), QString::fromStdString(module)));
        ASSERT_EQ(::chmod(module.c_str(), c.module_mode), 0);
        if (c.module_owner != static_cast<uid_t>(-1) && ::chown(module.c_str(), c.module_owner, -1) != 0) {
            ADD_FAILURE() << c.what << ": cannot hand the file to another user here";
            continue;
        }
        ASSERT_TRUE(register_class("GridppReport", module));
        ASSERT_EQ(::chmod(class_registry_path().c_str(), c.registry_mode), 0);
        init_program_state();
        MessageRecorder recorder;
        EXPECT_FALSE(ensure_report_object()) << c.what;
        EXPECT_FALSE(mapped_into_this_process(module)) << c.what;
        ASSERT_EQ(recorder.messages().size(), 1u) << c.what;
        EXPECT_EQ(recorder.messages()[0].rfind(c.message_start, 0), 0u) << c.what << ": " << recorder.messages()[0];
    }
    std::remove(class_registry_path().c_str());
}

// Without HOME the registry stays in the user's own home, never in a directory that other
// users can write and so choose the module the program loads.
TEST(ReportObjectCreation, TheRegistryStaysInTheUsersHomeWithoutHomeSet)
{
    const QByteArray home = qgetenv("HOME");
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    qunsetenv("HOME");
    qunsetenv("XDG_CONFIG_HOME");
    const std::string path = class_registry_path();
    qputenv("HOME", home);
    qputenv("XDG_CONFIG_HOME", config);

    const passwd* user = ::getpwuid(::getuid());
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(path, std::string(user->pw_dir) + "/.config/desk/classes.ini");
}

}  // namespace
}  // namespace desk::test
