/*
 * Keeps the read mark as a dynamic property on the open print-information window, so it lives only
 * as long as that window and each new opening starts unmarked.
 */
#include "masterdata/print_info_read_mark.h"

#include "platform/gbk.h"
#include "platform/windows.h"

#include <QVariant>

namespace desk {

namespace {

constexpr const char* print_info_window = "PrintInfoWindow";
constexpr const char* read_property = "desk_print_info_read";

}  // namespace

void mark_print_info_read()
{
    if (QWidget* window = find_window(print_info_window))
        window->setProperty(read_property, true);
}

bool print_info_was_read()
{
    const QWidget* window = find_window(print_info_window);
    // With no open window, the header counts as unread.
    return window && window->property(read_property).toBool();
}

std::string print_info_unread_message()
{
    return gbk("未能读取打印信息，请关闭本窗口后重新打开！");
}

}  // namespace desk
