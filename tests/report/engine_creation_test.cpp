// An engine that cannot be created: the message names the step that really helps, judged by
// the module file the program writes and registers at start, and taking that step helps.
#include "app/program_state.h"
#include "platform/run_directory.h"
#include "report/class_registry.h"
#include "report/report_factory.h"
#include "report/report_object_holder.h"
#include "tests/support/message_recorder.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace desk::test {
namespace {

// A real engine module from the build tree, which put_dll copies into the run directory as
// gregn6.dll; kNoEngine is a library that exists but is no engine, registered from elsewhere_ for
// the "other" cases.
const QString kEngine = QStringLiteral(DESK_BINARY_DIR "/engine/libgregn6.so");
const QString kNoEngine = QStringLiteral("/lib/x86_64-linux-gnu/libz.so.1");

// The three states put_dll leaves the run directory's gregn6.dll in.
enum class File { missing, damaged, sound };

class EngineCreationTest : public ::testing::Test {
protected:
    EngineCreationTest()
    {
        // The run directory is set before init_program_state, so the program state is built
        // against the fresh temporary directory.
        set_run_directory(run_dir_.path().toStdString());
        init_program_state();
    }
    ~EngineCreationTest() override
    {
        // Removing the registry file keeps registrations from one test out of the next.
        std::remove(class_registry_path().c_str());
        set_run_directory(std::string());
    }

    QString dll() const { return run_dir_.filePath(QStringLiteral("gregn6.dll")); }

    void put_dll(File file)
    {
        // Removing first makes File::missing leave no file, and lets QFile::copy succeed, since it
        // does not overwrite an existing file.
        QFile::remove(dll());
        // A failed ASSERT in this void helper only returns from put_dll; the calling test goes on.
        if (file == File::sound)
            ASSERT_TRUE(QFile::copy(kEngine, dll()));
        if (file == File::damaged) {
            QFile damaged(dll());
            ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
            // 4096 bytes of one value: a file with the module's name that is no loadable library.
            damaged.write(QByteArray(4096, '\x7f'));
        }
    }

    // The one message of a print that finds no engine.
    std::string refused_message()
    {
        MessageRecorder recorder;
        EXPECT_FALSE(ensure_report_object());
        EXPECT_FALSE(program_state().report_object->holds_object());
        // Zero or several messages give a marker that matches no expected text, so the comparison
        // fails visibly.
        return recorder.messages().size() == 1 ? recorder.messages()[0] : std::string("(not one message)");
    }

    QTemporaryDir run_dir_;
    QTemporaryDir elsewhere_;
};

TEST_F(EngineCreationTest, MessageNamesTheStepThatHelps)
{
    struct Case {
        const char* registered;  // "": none, "dll": the run directory's file, "other": a library that is no engine
        File file;
        const char* state;
        const char* step;  // {dll} stands for the run directory's file
    };
    const Case cases[] = {
        {"", File::missing, "打印控件未注册，无法打印。", "请重新启动程序，程序会重新写出并注册打印控件 {dll}。"},
        {"", File::damaged, "打印控件未注册，无法打印。", "请删除 {dll} 后重新启动程序，程序会重新写出并注册打印控件。"},
        {"", File::sound, "打印控件未注册，无法打印。",
         "请在终端中运行 regsvr32 {dll} 注册打印控件（不能注册时它会说明原因），然后重新打印。"},
        {"dll", File::damaged, "打印控件已损坏，无法打印。", "请删除 {dll} 后重新启动程序，程序会重新写出并注册打印控件。"},
        {"other", File::missing, "打印控件已损坏，无法打印。", "请重新启动程序，程序会重新写出并注册打印控件 {dll}。"},
        {"other", File::sound, "打印控件已损坏，无法打印。",
         "请在终端中运行 regsvr32 {dll} 注册打印控件（不能注册时它会说明原因），然后重新打印。"},
    };
    const QString other = elsewhere_.filePath(QStringLiteral("libz.so.1"));
    ASSERT_TRUE(QFile::copy(kNoEngine, other));
    // Each case starts from a new file state and an empty registry, so no earlier registration
    // carries over; "" registers nothing at all.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.registered) + " / " + c.step);
        put_dll(c.file);
        std::remove(class_registry_path().c_str());
        if (std::string(c.registered) == "dll")
            ASSERT_TRUE(register_class("GridppReport", dll().toStdString()));
        else if (std::string(c.registered) == "other")
            ASSERT_TRUE(register_class("GridppReport", other.toStdString()));
        std::string expected = std::string(c.state) + c.step;
        // Each step holds one {dll}, and it becomes the run directory's full path, e.g.
        // "请重新启动程序，…打印控件 /tmp/…/gregn6.dll。".
        expected.replace(expected.find("{dll}"), 5, dll().toStdString());
        EXPECT_EQ(refused_message(), expected);
    }
}

TEST_F(EngineCreationTest, RegisteringAsToldLetsTheNextPrintCreateTheEngine)
{
    put_dll(File::sound);
    EXPECT_NE(refused_message().find("regsvr32"), std::string::npos);
    // Runs the build's regsvr32 on the sound file, as the message tells the user to; exit code 0
    // means it registered.
    EXPECT_EQ(QProcess::execute(QStringLiteral(DESK_BINARY_DIR "/bin/regsvr32"), {dll()}), 0);
    MessageRecorder recorder;
    // The same program state that refused before now creates the engine, and shows no message.
    EXPECT_TRUE(ensure_report_object());
    EXPECT_TRUE(recorder.messages().empty());
    release_program_state();
}

}  // namespace
}  // namespace desk::test
