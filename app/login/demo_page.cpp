#include "app/login/demo_page.h"

#include "app/settings.h"
#include "platform/https_fetch.h"

#include <QPointer>
#include <QTextBrowser>
#include <QThread>
#include <memory>
#include <vector>

namespace desk {

namespace {

// The fetch threads still alive. The UI thread starts and reaps them; nobody else touches
// this list.
std::vector<QPointer<QThread>>& running_loads()
{
    static std::vector<QPointer<QThread>> threads;
    return threads;
}

}  // namespace

std::string demo_page_address()
{
    return service_address("/demo/");
}

void load_demo_page(QTextBrowser* view)
{
    auto page = std::make_shared<QString>();
    QThread* thread = QThread::create([page, address = demo_page_address()] {
        const FetchResult fetched = https_get(address);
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
    std::erase_if(running_loads(), [](const QPointer<QThread>& t) { return t.isNull(); });
    running_loads().emplace_back(thread);
    thread->start();
}

void wait_for_demo_page_loads()
{
    for (const QPointer<QThread>& thread : running_loads())
        if (thread)
            thread->wait();
    running_loads().clear();
}

}  // namespace desk
