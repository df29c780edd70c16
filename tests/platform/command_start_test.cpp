#include "platform/command_start.h"
#include "platform/run_directory.h"
#include "tests/support/untrusted_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <gtest/gtest.h>

namespace desk {
namespace {

bool started(const std::string& program, const std::vector<std::string>& arguments)
{
    return start_command(program, arguments).started;
}

// A script in the run directory that writes each of its arguments on a line of its own.
class CommandStart : public ::testing::Test {
protected:
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/run dir with spaces XXXXXX")};
    std::string run = dir.path().toStdString();
    std::string out = run + "/args.txt";

    void SetUp() override
    {
        set_run_directory(run);
        const std::string script = run + "/echo-args";
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << out << ".part\"\n"
                              << "mv \"" << out << ".part\" \"" << out << "\"\n";
        QFile::setPermissions(QString::fromStdString(script), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    void TearDown() override
    {
        set_run_directory("");
        if (!previous_path.isNull())
            qputenv("PATH", previous_path);
    }

    QTemporaryDir path_dir;
    QByteArray previous_path;

    // A copy of the script in a directory of its own, put on PATH while the test runs.
    std::string script_on_path()
    {
        const std::string copy = path_dir.path().toStdString() + "/echo-args";
        QFile::copy(QString::fromStdString(run + "/echo-args"), QString::fromStdString(copy));
        previous_path = qgetenv("PATH");
        qputenv("PATH", path_dir.path().toUtf8() + ":" + previous_path);
        return copy;
    }

    std::string wait_for_output() const
    {
        for (int i = 0; i < 200 && !QFile::exists(QString::fromStdString(out)); ++i)
            QThread::msleep(25);
        std::ifstream in(out);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(CommandStart, FindsTheProgramInTheRunDirectoryAndKeepsAPathWithSpacesOneArgument)
{
    const std::string dll = run + "/gregn6.dll";
    ASSERT_TRUE(started("echo-args", {dll, "-s"}));
    EXPECT_EQ(wait_for_output(), dll + "\n-s\n");
}

TEST_F(CommandStart, AMissingProgramCannotBeStarted)
{
    EXPECT_FALSE(started("no-such-program-anywhere", {}));
    EXPECT_FALSE(started(run + "/missing", {}));
}

TEST_F(CommandStart, AFileThatIsNoProgramCannotBeStarted)
{
    // Found and executable, but no program the system can run: not started.
    const std::string not_a_program = run + "/not-a-program";
    std::ofstream(not_a_program) << "just text, no interpreter line\n";
    QFile::setPermissions(QString::fromStdString(not_a_program), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(started("not-a-program", {}));
}

// A program in the run directory that another user could have written or replaced is not
// started, and no program of the same name on PATH is started in its place.
TEST_F(CommandStart, AProgramInTheRunDirectoryAnotherUserCouldHaveWrittenIsNotStarted)
{
    script_on_path();
    const std::string script = run + "/echo-args";
    for (test::UntrustedFileCase c : test::untrusted_file_cases) {
        SCOPED_TRACE(c.what);
        c.mode |= 0111;  // still a program
        ASSERT_TRUE(test::make_untrusted(script, c));
        const CommandStartResult start = start_command("echo-args", {"x"});
        EXPECT_FALSE(start.started);
        EXPECT_EQ(start.untrusted_program, script);
        ASSERT_EQ(::chown(script.c_str(), ::geteuid(), static_cast<gid_t>(-1)), 0);
        ASSERT_EQ(::chmod(script.c_str(), 0500), 0);
    }
    QThread::msleep(200);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(out)));

    // Made trusted again, the same file starts.
    const CommandStartResult start = start_command("echo-args", {"again"});
    EXPECT_TRUE(start.started);
    EXPECT_EQ(start.untrusted_program, "");
    EXPECT_EQ(wait_for_output(), "again\n");
}

// Without one in the run directory the program is looked up on PATH, as before.
TEST_F(CommandStart, WithoutOneInTheRunDirectoryTheProgramOnPathStarts)
{
    script_on_path();
    QFile::remove(QString::fromStdString(run + "/echo-args"));
    const CommandStartResult start = start_command("echo-args", {"from path"});
    EXPECT_TRUE(start.started);
    EXPECT_EQ(start.untrusted_program, "");
    EXPECT_EQ(wait_for_output(), "from path\n");
}

// The children of this process, running or ended but never reaped.
int child_processes()
{
    int children = 0;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        std::ifstream stat("/proc/" + entry.toStdString() + "/stat");
        std::string line;
        if (!std::getline(stat, line))
            continue;
        // pid (comm) state ppid ...; comm may hold spaces and parentheses.
        std::istringstream rest(line.substr(line.rfind(')') + 1));
        char state = 0;
        long parent = 0;
        if (rest >> state >> parent && parent == ::getpid())
            ++children;
    }
    return children;
}

TEST_F(CommandStart, AStartedProgramThatEndsLeavesNoZombie)
{
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(started("echo-args", {"x"}));
    // Once they have ended nothing of them is left: an unreaped one would stay a zombie.
    int children = child_processes();
    for (int i = 0; i < 200 && children > 0; ++i) {
        QThread::msleep(25);
        children = child_processes();
    }
    EXPECT_EQ(children, 0);
}

TEST_F(CommandStart, NoShellInterpretsTheArguments)
{
    ASSERT_TRUE(started("echo-args", {"$(touch hacked); `id`", "a;b|c"}));
    EXPECT_EQ(wait_for_output(), "$(touch hacked); `id`\na;b|c\n");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(run + "/hacked")));
}

}  // namespace
}  // namespace desk
