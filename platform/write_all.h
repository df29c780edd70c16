#pragma once
#include <string_view>

namespace desk {

// Writes every byte to the open file, going on after short writes; false on an error.
bool write_all(int fd, std::string_view bytes);

}  // namespace desk
