// The registration command, run as the program runs it.
#include "report/class_registry.h"
#include "tests/support/untrusted_files.h"
#include <QFileInfo>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace desk::test {
namespace {

struct Result {
    int exit_code;
    QByteArray output;
};

Result regsvr32(const QStringList& arguments)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(QStringLiteral(DESK_BINARY_DIR "/bin/regsvr32"), arguments);
    EXPECT_TRUE(tool.waitForFinished(60000));
    return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1, tool.readAll()};
}

class Regsvr32 : public ::testing::Test {
protected:
    void SetUp() override { std::remove(class_registry_path().c_str()); }
    QTemporaryDir dir_;
    QString file(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
};

TEST_F(Regsvr32, RegistersTheEngineModuleByItsAbsolutePath)
{
    // A copy under a name with spaces, reached by a relative path.
    QDir(dir_.path()).mkdir(QStringLiteral("run dir"));
    const QString module = file("run dir/gregn6.dll");
    ASSERT_TRUE(QFile::copy(QStringLiteral(DESK_BINARY_DIR "/engine/libgregn6.so"), module));
    QProcess tool;
    tool.setWorkingDirectory(dir_.path());
    tool.start(QStringLiteral(DESK_BINARY_DIR "/bin/regsvr32"), {QStringLiteral("run dir/gregn6.dll"), QStringLiteral("-s")});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 0);
    EXPECT_TRUE(tool.readAll().isEmpty());  // silent
    EXPECT_EQ(registered_module("GridppReport"), QFileInfo(module).canonicalFilePath().toStdString());
}

TEST_F(Regsvr32, RefusesWhatIsNoEngineAndKeepsTheRegistry)
{
    register_class("GridppReport", "/earlier/engine.so");
    QFile junk(file("junk.dll"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a module");
    junk.close();
    // Its own user's file, whatever the umask: the case is a file that is no module, not one
    // that others could write.
    ASSERT_TRUE(junk.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                    QFileDevice::ReadOther));
    struct Case {
        const char* what;
        QStringList arguments;
        int exit_code;
    };
    const Case cases[] = {
        {"missing file", {file("none.dll"), QStringLiteral("-s")}, 2},
        {"no shared library", {file("junk.dll"), QStringLiteral("-s")}, 2},
        {"another library", {QStringLiteral("/lib/x86_64-linux-gnu/libz.so.1"), QStringLiteral("-s")}, 3},
        {"no module named", {QStringLiteral("-s")}, 1},
        {"two modules", {file("a"), file("b")}, 1},
    };
    for (const Case& c : cases) {
        const Result r = regsvr32(c.arguments);
        EXPECT_EQ(r.exit_code, c.exit_code) << c.what;
        if (c.arguments.contains(QStringLiteral("-s")))
            EXPECT_TRUE(r.output.isEmpty()) << c.what << ": " << r.output.toStdString();
        else
            EXPECT_FALSE(r.output.isEmpty()) << c.what;
    }
    EXPECT_EQ(registered_module("GridppReport"), "/earlier/engine.so");
}

// Registering loads the module and runs its code: a file another user could have put there is
// refused before it is loaded, and the registry keeps what it held.
TEST_F(Regsvr32, RefusesAModuleAnotherUserCouldHaveWritten)
{
    register_class("GridppReport", "/earlier/engine.so");
    for (const auto& c : untrusted_file_cases) {
        const QString module = file("untrusted.dll");
        QFile::remove(module);
        ASSERT_TRUE(QFile::copy(QStringLiteral(DESK_BINARY_DIR "/engine/libgregn6.so"), module));
        if (!make_untrusted(module.toStdString(), c))
            continue;
        const Result r = regsvr32({module});
        EXPECT_EQ(r.exit_code, 5) << c.what;
        EXPECT_NE(r.output.toStdString().find(module.toStdString() + c.told), std::string::npos) << c.what;
        EXPECT_EQ(registered_module("GridppReport"), "/earlier/engine.so") << c.what;
    }
}

}  // namespace
}  // namespace desk::test
