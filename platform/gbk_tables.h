#pragma once
// GBK's double-byte pairs and their characters, both directions, written from glibc's GBK at
// build time (make_gbk_tables): the program converts every list cell and box text, and a
// lookup per character costs far less than a call into iconv.
#include <cstdint>

namespace desk::gbk_tables {

// By pair (lead << 8 | trail): its character, 0 for none.
extern const char16_t pair_to_char[0x10000];
// By character of the first plane: its pair, 0 when GBK does not hold it.
extern const std::uint16_t char_to_pair[0x10000];

}  // namespace desk::gbk_tables
