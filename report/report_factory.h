#pragma once

namespace desk {

// Makes sure report_object holds a report object, creating it late-bound from the class
// registry when it holds none yet. On failure shows a message that tells the user what to
// do and gives false.
bool ensure_report_object();

}  // namespace desk
