/*
 * Keeps the run directory in a static string, taken from /proc/self/exe on first use unless one
 * was set; setting an empty string makes the next call look it up again.
 */
#include "platform/run_directory.h"

#include <climits>
#include <unistd.h>

namespace desk {

namespace {

std::string& chosen()
{
    static std::string directory;
    return directory;
}

std::string executable_directory()
{
    char path[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return ".";
    std::string p(path, static_cast<std::size_t>(n));
    const auto slash = p.rfind('/');
    // For "/desk" the slash is at 0, which gives "/" instead of an empty directory.
    return slash == 0 ? "/" : p.substr(0, slash);
}

}  // namespace

std::string run_directory()
{
    if (chosen().empty())
        chosen() = executable_directory();
    return chosen();
}

void set_run_directory(const std::string& directory)
{
    chosen() = directory;
}

}  // namespace desk
