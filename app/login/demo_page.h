#pragma once
#include <string>

class QTextBrowser;

namespace desk {

// The service's demo page that the login window shows.
std::string demo_page_address();

// Fetches the demo page off the UI thread and puts it into the view on the UI thread. The
// window never waits for it; a view that has gone by then is left alone.
void load_demo_page(QTextBrowser* view);

// Waits until every fetch started here has ended (each is bounded by the fetch time-out).
void wait_for_demo_page_loads();

}  // namespace desk
