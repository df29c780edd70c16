// Registering the engine at start with the regsvr32 beside the program: that command runs with
// the user's rights at every start, so it passes the same trust check as the module.
#include "app/deploy_report_engine.h"
#include "tests/login/login_fixture.h"
#include "tests/support/message_recorder.h"
#include "tests/support/untrusted_files.h"

#include <QFile>
#include <QTest>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace desk::test {
namespace {

// A regsvr32 of the test's own in the run directory: started, it leaves a mark beside itself.
std::string write_marking_command(const TempRunDirectory& run)
{
    const std::string command = run.file("regsvr32");
    std::ofstream(command) << "#!/bin/sh\ntouch \"$(dirname \"$0\")/started\"\n";
    ::chmod(command.c_str(), 0755);
    return command;
}

TEST(DeployReportEngine, ARegistrationCommandAnotherUserCouldHaveWrittenIsToldAndNeverStarted)
{
    const UntrustedFileCase trusted = {"owned by the user, written by no one else", 0755, static_cast<uid_t>(-1), ""};
    std::vector<UntrustedFileCase> cases = {trusted};
    for (UntrustedFileCase c : untrusted_file_cases) {
        c.mode |= 0111;  // still a program
        cases.push_back(c);
    }
    for (const UntrustedFileCase& c : cases) {
        SCOPED_TRACE(c.what);
        const bool is_trusted = &c == &cases.front();
        TempRunDirectory run(false);
        const std::string command = write_marking_command(run);
        if (!make_untrusted(command, c))
            continue;
        MessageRecorder recorder;

        deploy_report_engine();

        const bool marked = QTest::qWaitFor([&] { return QFile::exists(QString::fromStdString(run.file("started"))); },
                                            is_trusted ? 10000 : 500);
        EXPECT_EQ(marked, is_trusted);
        EXPECT_EQ(saved_value("是否注册控件", "状态"), is_trusted ? "1" : "");
        if (is_trusted)
            EXPECT_TRUE(recorder.messages().empty());
        else
            EXPECT_EQ(recorder.messages(), std::vector<std::string>{"文件 " + command + c.told});
    }
}

}  // namespace
}  // namespace desk::test
