/*
 * Describes the print-information window: its form resource, its creation handler, and a binder
 * that ties the update button to its handler.
 */
#include "masterdata/print_info_window.h"

#include "masterdata/print_info_handlers.h"

#include <QPushButton>

namespace desk {

namespace {

void bind_print_info_window(QWidget* window)
{
    // If the form lacks this button, nothing is bound.
    if (auto* button = window->findChild<QPushButton*>(QStringLiteral("按钮_更新打印信息")))
        QObject::connect(button, &QPushButton::clicked, button, [] { print_info_update_clicked(); });
}

}  // namespace

const WindowDefinition print_info_window_definition = {
    "PrintInfoWindow", ":/forms/print_info_window.ui", bind_print_info_window, print_info_window_created, false,
};

}  // namespace desk
