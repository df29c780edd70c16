// A test program that dies, by a crash or a kill, takes its service with it: no desk_service
// stays behind holding a port and a temporary directory.
#include "tests/support/test_service.h"

#include <QProcess>
#include <QTest>
#include <csignal>
#include <string>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace desk::test {
namespace {

constexpr const char* pid_file_variable = "DESK_DYING_TEST_PID_FILE";

// Ended: no such process, or one that has ended and waits for its new parent to reap it.
bool process_gone(long long pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string number, name, state;
    if (!(stat >> number >> name >> state))
        return true;
    return state == "Z" || state == "X";
}

// The dying program of the test below, which runs it by name; never run on its own.
TEST(ServiceLifetime, DISABLED_DyingProgram)
{
    const QByteArray pid_file = qgetenv(pid_file_variable);
    ASSERT_FALSE(pid_file.isEmpty()) << "run only by ServiceLifetime.EndsWithItsTestProgram";
    TestService service;
    std::ofstream(pid_file.toStdString()) << service.process_id() << std::endl;
    ::raise(SIGKILL);  // no destructor runs
}

TEST(ServiceLifetime, EndsWithItsTestProgram)
{
    QTemporaryDir dir;
    const QString pid_file = dir.filePath(QStringLiteral("pid"));
    QProcess dying;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(pid_file_variable), pid_file);
    dying.setProcessEnvironment(environment);
    dying.start(QStringLiteral("/proc/self/exe"), {QStringLiteral("--gtest_also_run_disabled_tests"),
                                                QStringLiteral("--gtest_filter=ServiceLifetime.DISABLED_DyingProgram")});
    ASSERT_TRUE(dying.waitForFinished(60000));
    EXPECT_EQ(dying.exitStatus(), QProcess::CrashExit);

    long long pid = 0;
    std::ifstream(pid_file.toStdString()) >> pid;
    ASSERT_GT(pid, 0) << dying.readAllStandardError().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([pid] { return process_gone(pid); }, 10000)) << "desk_service " << pid << " still runs";
}

}  // namespace
}  // namespace desk::test
