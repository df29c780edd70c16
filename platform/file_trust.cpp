#include "platform/file_trust.h"

#include "platform/gbk.h"

#include <sys/stat.h>
#include <unistd.h>

namespace desk {

bool trusted_file(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    const bool owned = st.st_uid == ::geteuid() || st.st_uid == 0;
    return owned && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

std::string untrusted_file_message(const std::string& path)
{
    return gbk("文件 ") + utf8_to_gbk(path) +
           gbk(" 不属于当前用户，或者其他用户可以修改它，程序不会使用它。请删除这个文件后重新启动程序。");
}

}  // namespace desk
