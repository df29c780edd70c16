#pragma once
#include <string>

namespace desk {

// The values a firm's build supplies (cmake/DeskSettings.cmake). The program reads them
// from here only; tests point them at their own service instance.
struct Settings {
    std::string service_host;   // host[:port] of the sign-in service, demo and forum pages
    std::string home_page;      // home page address, without a scheme
    int scramble_factor;        // six decimal digits
    std::string extra_ca_file;  // an extra trusted CA for the service; empty for none
    long fetch_timeout_ms;      // a page that has not arrived by then counts as not fetched
    unsigned db_timeout_seconds;  // connect, read and write time-outs of the database client
};

Settings& settings();

// "https://" + service host + path, the form every page address of the service takes.
std::string service_address(const std::string& path_and_query);

}  // namespace desk
