#pragma once
#include <functional>

namespace desk {

// Shows the user the program is waiting (the busy cursor) for as long as it lives: around a
// connect, a statement, a page fetch. Nested signs show one sign. Only the thread that installed
// the sink shows it; a sign made on another thread (a fetch running in the background) does
// nothing.
class BusySign {
public:
    BusySign();
    ~BusySign();
    BusySign(const BusySign&) = delete;
    BusySign& operator=(const BusySign&) = delete;

private:
    bool counted_;
};

// Called with true when the first sign begins and with false when the last one ends. The
// program installs the cursor at start (platform/desktop_sinks.h); the default does nothing.
using BusySignSink = std::function<void(bool busy)>;
BusySignSink set_busy_sign_sink(BusySignSink sink);  // gives back the previous sink

}  // namespace desk
