#pragma once
#include <string>
#include <string_view>

namespace desk {

// The report engine module the program carries in its own data.
std::string_view report_engine_block();

// The engine file in the run directory: one and the same path is written, registered and
// later loaded.
std::string report_engine_path();

// Writes the carried engine as gregn6.dll into the run directory when no such file exists
// (an existing one, whatever it holds, stays), then starts "regsvr32 <path> -s" without
// waiting. Records 状态=1 in ini.ini when the command started; otherwise tells the user.
// A module file or a regsvr32 in the run directory that is not trusted (platform/file_trust.h)
// is told to the user and neither registered nor recorded.
void deploy_report_engine();

}  // namespace desk
