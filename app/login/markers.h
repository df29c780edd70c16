#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace desk {

// The bytes between the first start_marker at or after start_position (1-based; 0 searches
// from the first byte) and the first end_marker after it; empty when either is missing.
// "#引号" in a marker stands for a double quote. An empty marker finds nothing.
std::string extract_between_markers(std::string_view text, std::string_view start_marker,
                                    std::string_view end_marker, std::int32_t start_position,
                                    bool ignore_case);

}  // namespace desk
