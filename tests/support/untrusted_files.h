#pragma once
// The ways a file can be one that another user could have written, and the step that makes a
// file so.
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace desk::test {

struct UntrustedFileCase {
    const char* what;
    mode_t mode;
    uid_t owner;  // -1: the test's own user
    const char* told;  // what the message says after the file's name (UTF-8)
};

inline constexpr UntrustedFileCase untrusted_file_cases[] = {
    {"writable by all", 0666, static_cast<uid_t>(-1),
     " 可以被同组用户和其他用户修改，程序不会使用它。请去掉同组用户和其他用户对它的写权限（chmod go-w），"
     "然后重新启动程序。"},
    {"writable by its group", 0664, static_cast<uid_t>(-1),
     " 可以被同组用户修改，程序不会使用它。请去掉同组用户和其他用户对它的写权限（chmod go-w），然后重新启动程序。"},
    {"writable by others only", 0646, static_cast<uid_t>(-1),
     " 可以被其他用户修改，程序不会使用它。请去掉同组用户和其他用户对它的写权限（chmod go-w），然后重新启动程序。"},
    {"owned by another user", 0644, 65534,
     " 属于其他用户，程序不会使用它。请让管理员把它的所有者改为当前用户或 root（chown），"
     "并去掉同组用户和其他用户对它的写权限（chmod go-w），然后重新启动程序。"},
};

// Gives the file the case's mode and owner; false (and a failure) when this machine cannot.
inline bool make_untrusted(const std::string& path, const UntrustedFileCase& c)
{
    if (::chmod(path.c_str(), c.mode) != 0) {
        ADD_FAILURE() << c.what << ": cannot change the mode of " << path;
        return false;
    }
    if (c.owner != static_cast<uid_t>(-1) && ::chown(path.c_str(), c.owner, static_cast<gid_t>(-1)) != 0) {
        ADD_FAILURE() << c.what << ": cannot hand the file to another user here";
        return false;
    }
    return true;
}

}  // namespace desk::test
