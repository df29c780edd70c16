#pragma once

namespace desk {

// Qt's own texts (the print dialog, the print preview's tool tips, the buttons of a message
// box) from Qt's Chinese catalogue, and the Chinese locale for the names of months and days
// in the calendar. Gives false when the catalogue is not installed: Qt then stays English.
bool install_chinese_for_qt();

}  // namespace desk
