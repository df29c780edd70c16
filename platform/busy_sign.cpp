#include "platform/busy_sign.h"

#include <atomic>
#include <thread>

namespace desk {

namespace {

// The sink and the depth belong to the thread that installed the sink; other threads only
// compare their id with it.
std::atomic<std::thread::id> sign_thread{};

BusySignSink& busy_sink()
{
    static BusySignSink sink = [](bool) {};
    return sink;
}

int& depth()
{
    static int count = 0;
    return count;
}

}  // namespace

BusySign::BusySign() : counted_(sign_thread.load(std::memory_order_acquire) == std::this_thread::get_id())
{
    if (counted_ && depth()++ == 0)
        busy_sink()(true);
}

BusySign::~BusySign()
{
    if (counted_ && --depth() == 0)
        busy_sink()(false);
}

BusySignSink set_busy_sign_sink(BusySignSink sink)
{
    BusySignSink previous = std::move(busy_sink());
    busy_sink() = std::move(sink);
    sign_thread.store(std::this_thread::get_id(), std::memory_order_release);
    return previous;
}

}  // namespace desk
