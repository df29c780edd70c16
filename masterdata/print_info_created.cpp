#include "db/connection.h"
#include "db/result_set.h"
#include "db/select_rows.h"
#include "masterdata/print_info_handlers.h"
#include "masterdata/print_info_read_mark.h"
#include "platform/controls.h"
#include "platform/gbk.h"
#include "platform/messages.h"

namespace desk {

void print_info_window_created()
{
    if (!connect_database())
        return;
    // The first row the server gives; with no row both texts are empty. The read counts only
    // once its rows have arrived: boxes left empty by a lost result must never be written back.
    const std::optional<ResultSet> result = select_rows(gbk("SELECT * FROM`打印信息`"));
    const ResultSet none;
    const ResultSet& rows = result ? *result : none;
    set_control_text("PrintInfoWindow", "编辑框_公司名称", read_field_text(rows, gbk("公司名称")));
    set_control_text("PrintInfoWindow", "编辑框_公司地址", read_field_text(rows, gbk("公司地址")));
    close_database();
    // Empty boxes without a word would pass for a firm without a header.
    if (result)
        mark_print_info_read();
    else
        show_message(print_info_unread_message());
}

}  // namespace desk
