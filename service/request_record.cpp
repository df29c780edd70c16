/*
 * Appends one hex-encoded line per sign-in to a file that the constructor opens once and the
 * destructor closes. A mutex serialises add calls coming from concurrent request handlers.
 */
#include "service/request_record.h"

#include "service/query_text.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace desk::service {

RequestRecord::RequestRecord(std::string path)
{
    // The owner-only mode 0600 applies only when the file is created; appending keeps the lines of
    // earlier runs.
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd_ < 0)
        throw std::runtime_error("cannot open " + path + ": " + std::strerror(errno));
}

RequestRecord::~RequestRecord()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void RequestRecord::add(const std::optional<std::string>& name, const std::optional<std::string>& password)
{
    const auto field = [](const std::optional<std::string>& v) { return v ? hex_encode(*v) : std::string("-"); };
    const std::string line = field(name) + "\t" + field(password) + "\n";
    std::lock_guard lock(mutex_);
    // One write per line with O_APPEND: a reader sees whole lines only.
    [[maybe_unused]] const auto written = ::write(fd_, line.data(), line.size());
}

}  // namespace desk::service
