/*
 * Loops over write(), dropping each written prefix; a zero or failed write ends it with false.
 */
#include "platform/write_all.h"

#include <unistd.h>

namespace desk {

bool write_all(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace desk
