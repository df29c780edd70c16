/*
 * Puts ini.ini in the run directory, beside the report engine module.
 */
#include "app/settings_file.h"

#include "platform/run_directory.h"

namespace desk {

std::string settings_file_path()
{
    return run_directory() + "/ini.ini";
}

}  // namespace desk
