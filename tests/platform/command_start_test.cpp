#include "platform/command_start.h"
#include "platform/run_directory.h"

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
    void TearDown() override { set_run_directory(""); }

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
    ASSERT_TRUE(start_command("echo-args", {dll, "-s"}));
    EXPECT_EQ(wait_for_output(), dll + "\n-s\n");
}

TEST_F(CommandStart, AMissingProgramCannotBeStarted)
{
    EXPECT_FALSE(start_command("no-such-program-anywhere", {}));
    EXPECT_FALSE(start_command(run + "/missing", {}));
}

TEST_F(CommandStart, AFileThatIsNoProgramCannotBeStarted)
{
    // Found and executable, but no program the system can run: not started.
    const std::string not_a_program = run + "/not-a-program";
    std::ofstream(not_a_program) << "just text, no interpreter line\n";
    QFile::setPermissions(QString::fromStdString(not_a_program), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(start_command("not-a-program", {}));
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
        ASSERT_TRUE(start_command("echo-args", {"x"}));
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
    ASSERT_TRUE(start_command("echo-args", {"$(touch hacked); `id`", "a;b|c"}));
    EXPECT_EQ(wait_for_output(), "$(touch hacked); `id`\na;b|c\n");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(run + "/hacked")));
}

}  // namespace
}  // namespace desk
