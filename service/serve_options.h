#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace desk::service {

struct ServeOptions {
    std::string certificate_file;
    std::string key_file;
    int port = 8443;                            // 0: any free port
    std::string port_file;                      // where the port is written once bound; "" for none
    std::string accounts_file;                  // "" for no accounts: every sign-in is refused
    std::int32_t scramble_factor = 0;           // the build's unless given
    std::vector<std::string> forum_versions{"1.1"};
    long delay_ms = 0;                          // before every answer
    int sign_in_status = 0;                     // answer every sign-in with this status; 0: normally
    long long sign_in_bytes = -1;               // answer every sign-in with this many bytes, streamed
                                                // without a length; -1: normally
    std::string record_file;                    // test-only record of the sign-ins received
};

// Reads the options of "desk_service serve". On a mistake it returns false with the reason.
bool read_serve_options(const std::vector<std::string>& args, ServeOptions& options, std::string& error);

extern const char* const serve_usage;

}  // namespace desk::service
