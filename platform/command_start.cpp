#include "platform/command_start.h"

#include "platform/run_directory.h"

#include <QProcess>
#include <QStringList>
#include <cstdlib>
#include <unistd.h>

namespace desk {

namespace {

bool executable(const std::string& path)
{
    return ::access(path.c_str(), X_OK) == 0;
}

std::string locate(const std::string& program)
{
    if (program.find('/') != std::string::npos)
        return executable(program) ? program : std::string();
    if (const std::string here = run_directory() + "/" + program; executable(here))
        return here;
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos)
            end = dirs.size();
        const std::string dir = end > start ? dirs.substr(start, end - start) : ".";
        if (const std::string candidate = dir + "/" + program; executable(candidate))
            return candidate;
        start = end + 1;
    }
    return {};
}

}  // namespace

bool start_command(const std::string& program, const std::vector<std::string>& arguments)
{
    const std::string path = locate(program);
    if (path.empty())
        return false;
    QStringList args;
    for (const auto& a : arguments)
        args << QString::fromLocal8Bit(a.data(), static_cast<qsizetype>(a.size()));
    // Detached: nobody waits for it and it leaves no zombie behind.
    return QProcess::startDetached(QString::fromLocal8Bit(path.data(), static_cast<qsizetype>(path.size())), args);
}

}  // namespace desk
