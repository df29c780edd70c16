// Start-up in a run directory whose file system has no hard links (as FAT has not): the
// engine module is still written whole and registered. The process is made such a place by a
// seccomp filter that fails link() and linkat() with EPERM, the error such a file system gives;
// it applies to every thread of this test program, so it runs in a program of its own.
#include "app/deploy_report_engine.h"
#include "report/class_registry.h"
#include "tests/login/login_fixture.h"
#include "tests/support/message_recorder.h"
#include "tests/support/test_service.h"

#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace desk::test {
namespace {

bool refuse_hard_links()
{
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
#ifdef __NR_link
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_link, 2, 0),
#else
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_linkat, 2, 0),
#endif
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_linkat, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EPERM & SECCOMP_RET_DATA)),
    };
    sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_TSYNC, &program) == 0;
}

TEST(WithoutHardLinks, TheModuleIsWrittenWholeAndRegistered)
{
    TestService service;
    service.use_for_program();
    std::remove(class_registry_path().c_str());
    ASSERT_TRUE(refuse_hard_links());
    {
        TempRunDirectory probe;
        const std::string a = probe.file("a"), b = probe.file("b");
        write_file_bytes(a, "x");
        ASSERT_NE(::link(a.c_str(), b.c_str()), 0) << "the filter is in place";
        ASSERT_EQ(errno, EPERM);
    }

    TempRunDirectory run;
    MessageRecorder recorder;
    ASSERT_NE(open_login_window(), nullptr);
    EXPECT_TRUE(recorder.messages().empty());
    EXPECT_EQ(file_bytes(run.file("gregn6.dll")), std::string(report_engine_block()));
    char resolved[PATH_MAX];
    ASSERT_NE(::realpath(run.file("gregn6.dll").c_str(), resolved), nullptr);
    EXPECT_EQ(wait_for_registration(resolved), resolved);
    close_all_windows();
    std::remove(class_registry_path().c_str());
}

}  // namespace
}  // namespace desk::test
