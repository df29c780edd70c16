#include "app/login/demo_page.h"

#include "app/settings.h"
#include "platform/https_fetch.h"

#include <QPointer>
#include <QTextBrowser>
#include <QThread>
#include <atomic>
#include <memory>
#include <vector>

namespace desk {

namespace {

struct DemoPageLoad {
    QPointer<QThread> thread;
    std::shared_ptr<std::atomic<bool>> cancelled;
};

// The fetch threads still alive. The UI thread starts and reaps them; nobody else touches
// this list.
std::vector<DemoPageLoad>& running_loads()
{
    static std::vector<DemoPageLoad> loads;
    return loads;
}

}  // namespace

std::string demo_page_address()
{
    return service_address("/demo/");
}

void load_demo_page(QTextBrowser* view)
{
    auto page = std::make_shared<QString>();
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    QThread* thread = QThread::create([page, cancelled, address = demo_page_address()] {
        const FetchResult fetched = https_get(address, cancelled.get());
        if (fetched.ok())
            *page = QString::fromUtf8(fetched.body.data(), static_cast<qsizetype>(fetched.body.size()));
    });
    // finished comes from the fetch thread; the connection's context delivers it on the UI
    // thread, and Qt drops it when the view has gone in between.
    QObject::connect(thread, &QThread::finished, view, [view, page] {
        if (!page->isEmpty())
            view->setHtml(*page);
    });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    std::erase_if(running_loads(), [](const DemoPageLoad& load) { return load.thread.isNull(); });
    running_loads().push_back({thread, cancelled});
    thread->start();
}

void wait_for_demo_page_loads()
{
    // Nobody will see the page any more: the fetch is called off rather than waited for.
    for (const DemoPageLoad& load : running_loads())
        load.cancelled->store(true);
    for (const DemoPageLoad& load : running_loads())
        if (load.thread)
            load.thread->wait();
    running_loads().clear();
}

}  // namespace desk
