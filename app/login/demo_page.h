#pragma once
#include <string>

class QTextBrowser;

namespace desk {

// The service's demo page that the login window shows.
std::string demo_page_address();

// Fetches the demo page off the UI thread and puts it into the view on the UI thread. The
// window never waits for it; a view that has gone by then is left alone.
void load_demo_page(QTextBrowser* view);

// Cancels every fetch started here that is still running and waits until each has ended
// (within about a second), so a program whose last window has gone ends at once.
void wait_for_demo_page_loads();

}  // namespace desk
