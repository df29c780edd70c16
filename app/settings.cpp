#include "app/settings.h"

#include "build_settings.h"

namespace desk {

Settings& settings()
{
    // The build's values, fixed on first use, plus a 15000 ms fetch time-out and a 10-second
    // database time-out.
    static Settings values{DESK_SERVICE_HOST, DESK_HOME_PAGE, DESK_SCRAMBLE_FACTOR, DESK_EXTRA_CA_FILE,
                           15000, 10};
    return values;
}

std::string service_address(const std::string& path_and_query)
{
    return "https://" + settings().service_host + path_and_query;
}

}  // namespace desk
