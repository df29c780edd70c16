#include "db/connection.h"
#include "db/result_set.h"
#include "db/statement.h"
#include "masterdata/print_info_handlers.h"
#include "masterdata/print_info_read_mark.h"
#include "platform/controls.h"
#include "platform/gbk.h"

namespace desk {

void print_info_window_created()
{
    if (!connect_database())
        return;
    const bool read = run_statement(gbk("SELECT * FROM`打印信息`"));
    // The first row the server gives; with no row both texts are empty.
    const ResultSet result = store_result();
    const std::string name = read_field_text(result, gbk("公司名称"));
    const std::string address = read_field_text(result, gbk("公司地址"));
    set_control_text("PrintInfoWindow", "编辑框_公司名称", name);
    set_control_text("PrintInfoWindow", "编辑框_公司地址", address);
    close_database();
    if (read)
        mark_print_info_read();
}

}  // namespace desk
