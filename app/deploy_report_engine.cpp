#include "app/deploy_report_engine.h"

#include "app/settings_file.h"
#include "platform/command_start.h"
#include "platform/file_trust.h"
#include "platform/gbk.h"
#include "platform/ini_file.h"
#include "platform/messages.h"
#include "platform/run_directory.h"
#include "platform/write_all.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

extern "C" {
extern const char desk_report_engine_block_begin[];
extern const char desk_report_engine_block_end[];
}

namespace desk {

namespace {

// The module's bytes, readable by all, on disk before the name shows them.
bool fill_module_file(int fd, std::string_view bytes)
{
    return ::fchmod(fd, 0644) == 0 && write_all(fd, bytes) && ::fsync(fd) == 0;
}

// The name is taken only when free (never through a link); a write that fails removes what
// it began, so no half module stays behind.
void create_exclusively(const std::string& path, std::string_view bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    const bool written = fill_module_file(fd, bytes);
    if (!(::close(fd) == 0 && written))
        ::unlink(path.c_str());
}

// Writes the file beside its place and links it in only when the name is still free, so a
// failed write never leaves a half module behind that later starts would keep, and a file
// that appeared meanwhile is never replaced. A file system without hard links gets the file
// by an exclusive create of the name instead.
void write_when_missing(const std::string& path, std::string_view bytes)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0)
        return;
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return;
    const bool written = fill_module_file(fd, bytes);
    const bool closed = ::close(fd) == 0;
    const bool linked = written && closed && ::link(temp.c_str(), path.c_str()) == 0;
    const int link_error = errno;
    ::unlink(temp.c_str());
    if (written && closed && !linked && link_error != EEXIST)
        create_exclusively(path, bytes);
}

}  // namespace

std::string_view report_engine_block()
{
    return {desk_report_engine_block_begin,
            static_cast<std::size_t>(desk_report_engine_block_end - desk_report_engine_block_begin)};
}

std::string report_engine_path()
{
    return run_directory() + "/gregn6.dll";
}

void deploy_report_engine()
{
    const std::string path = report_engine_path();
    write_when_missing(path, report_engine_block());
    // Registering loads the module: one that another user could have written or replaced is
    // refused here, with the same check regsvr32 and the print make.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !trusted_file(path)) {
        show_message(untrusted_file_message(path));
        return;
    }
    const CommandStartResult registration = start_command("regsvr32", {path, "-s"});
    if (registration.started)
        write_ini_value(settings_file_path(), gbk("是否注册控件"), gbk("状态"), "1");
    else if (!registration.untrusted_program.empty())
        show_message(untrusted_file_message(registration.untrusted_program));
    else
        show_message(gbk("打印控件注册失败，请用管理员方式运行"));
}

}  // namespace desk
