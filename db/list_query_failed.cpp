/*
 * Shows one fixed message for a list SELECT that failed.
 */
#include "db/list_filling.h"

#include "platform/gbk.h"
#include "platform/messages.h"

namespace desk {

void tell_list_query_failed()
{
    show_message(gbk("查询失败，请稍后重试！"));
}

}  // namespace desk
