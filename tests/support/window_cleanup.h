#pragma once
#include "platform/windows.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace desk::test {

// Destroys every program window a test left open (popup menus go with their windows) and
// deletes them at once, so the next test starts with none.
inline void close_all_windows()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!w->objectName().isEmpty() && !w->inherits("QMenu"))
            destroy_window(w);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace desk::test
