#include "platform/file_trust.h"

#include "platform/gbk.h"

#include <sys/stat.h>
#include <unistd.h>

namespace desk {

namespace {

bool owned_by_user_or_root(const struct stat& st)
{
    return st.st_uid == ::geteuid() || st.st_uid == 0;
}

}  // namespace

bool trusted_file(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    return owned_by_user_or_root(st) && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

std::string untrusted_file_message(const std::string& path)
{
    // The file stays where it is: the user mends what lets others change it, and the program
    // uses it again at the next start.
    const std::string file = gbk("文件 ") + utf8_to_gbk(path);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return file + gbk(" 不是普通文件，程序不会使用它。请把它移走后重新启动程序。");
    if (!owned_by_user_or_root(st))
        return file + gbk(" 属于其他用户，程序不会使用它。请让管理员把它的所有者改为当前用户或 root（chown），"
                          "并去掉同组用户和其他用户对它的写权限（chmod go-w），然后重新启动程序。");
    const bool group = (st.st_mode & S_IWGRP) != 0;
    const bool others = (st.st_mode & S_IWOTH) != 0;
    const std::string who = group && others ? gbk("同组用户和其他用户") : group ? gbk("同组用户") : gbk("其他用户");
    return file + gbk(" 可以被") + who +
           gbk("修改，程序不会使用它。请去掉同组用户和其他用户对它的写权限（chmod go-w），然后重新启动程序。");
}

}  // namespace desk
