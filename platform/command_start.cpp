#include "platform/command_start.h"

#include "platform/file_trust.h"
#include "platform/run_directory.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace desk {

namespace {

bool executable(const std::string& path)
{
    return ::access(path.c_str(), X_OK) == 0;
}

struct Located {
    std::string path;
    bool in_run_directory = false;
};

Located locate(const std::string& program)
{
    if (program.find('/') != std::string::npos)
        return {executable(program) ? program : std::string()};
    if (const std::string here = run_directory() + "/" + program; executable(here))
        return {here, true};
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos)
            end = dirs.size();
        const std::string dir = end > start ? dirs.substr(start, end - start) : ".";
        if (const std::string candidate = dir + "/" + program; executable(candidate))
            return {candidate};
        start = end + 1;
    }
    return {};
}

// The started program gets a session of its own, default signal handling and no blocked
// signals, whatever this process has set up for itself.
class DetachedAttributes {
public:
    DetachedAttributes()
    {
        ::posix_spawnattr_init(&attributes_);
        sigset_t none, defaults;
        sigemptyset(&none);
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGPIPE);
        ::posix_spawnattr_setsigmask(&attributes_, &none);
        ::posix_spawnattr_setsigdefault(&attributes_, &defaults);
        ::posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~DetachedAttributes() { ::posix_spawnattr_destroy(&attributes_); }
    DetachedAttributes(const DetachedAttributes&) = delete;
    DetachedAttributes& operator=(const DetachedAttributes&) = delete;
    const posix_spawnattr_t* get() const { return &attributes_; }

private:
    posix_spawnattr_t attributes_;
};

}  // namespace

CommandStartResult start_command(const std::string& program, const std::vector<std::string>& arguments)
{
    const Located found = locate(program);
    const std::string& path = found.path;
    if (path.empty())
        return {};
    // A program beside ours runs with this user's rights at every start: one that another user
    // could have put there or changed is refused, as the engine module is.
    if (found.in_run_directory && !trusted_file(path))
        return {false, path};
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const auto& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    // posix_spawn starts the program without copying this process, and reports an exec that
    // failed (no such file, not executable, not a program) through its result.
    const DetachedAttributes attributes;
    pid_t pid = 0;
    if (::posix_spawn(&pid, path.c_str(), nullptr, attributes.get(), argv.data(), environ) != 0)
        return {};
    // Nobody waits for the program; a thread of its own reaps it when it ends, so it leaves
    // no zombie behind. A program still running when this process ends goes on alone.
    try {
        std::thread([pid] {
            while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
        // No thread to be had: the program runs all the same, and is reaped when we end.
    }
    return {true};
}

}  // namespace desk
