#pragma once
#include <string>
#include <string_view>

namespace desk {

// INI values with the semantics of the Windows profile functions: a missing file, section or
// key reads as the empty text; a write creates the file (owner read/write only) and the
// section as needed and keeps every other entry. Names compare without ASCII case; bytes are
// GBK as they stand on disk.
std::string read_ini_value(const std::string& path, std::string_view section, std::string_view key);
bool write_ini_value(const std::string& path, std::string_view section, std::string_view key,
                     std::string_view value);

}  // namespace desk
