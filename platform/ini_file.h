#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace desk {

// INI values with the semantics of the Windows profile functions: a missing file, section or
// key reads as the empty text; a write creates the file (owner read/write only) and the
// section as needed and keeps every other entry. Names compare without ASCII case; bytes are
// GBK as they stand on disk.
// Only a regular file of at most max_ini_file_bytes is read: anything else (a FIFO, a device,
// a huge file) reads as empty, and a write refuses to replace it. A write always leaves the
// file owner-only (0600) and replaces a link under the name instead of following it.
inline constexpr std::uint64_t max_ini_file_bytes = 1 << 20;  // 1 MiB: a few lines are expected

std::string read_ini_value(const std::string& path, std::string_view section, std::string_view key);
bool write_ini_value(const std::string& path, std::string_view section, std::string_view key,
                     std::string_view value);

}  // namespace desk
