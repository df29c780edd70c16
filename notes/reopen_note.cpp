#include "notes/reopen_note.h"

#include "db/connection.h"
#include "db/result_set.h"
#include "db/select_rows.h"
#include "db/statement.h"
#include "notes/delivery_date_text.h"
#include "notes/delivery_note_handlers.h"
#include "notes/line_grid.h"
#include "notes/note_search_list.h"
#include "platform/controls.h"
#include "platform/gbk.h"
#include "platform/list_view.h"
#include "platform/messages.h"
#include "platform/windows.h"

#include <QDateEdit>
#include <QTableWidget>

namespace desk {

namespace {

// One stored line's header fields into the header boxes; every row overwrites the one before.
void write_header(const ResultSet& row)
{
    set_control_text(delivery_note_window, "编辑框_制表人", read_field_text(row, gbk("制表人")));
    set_control_text(delivery_note_window, "编辑框_单位", read_field_text(row, gbk("单位")));
    set_control_text(delivery_note_window, "编辑框_客户地址", read_field_text(row, gbk("客户地址")));
    set_control_text(delivery_note_window, "编辑框_客户名称", read_field_text(row, gbk("客户名称")));
    // The box's change event rewrites the date text beside it, so both show the note's day.
    // A stored text that names no day leaves the box as it was.
    const QDate date = date_from_delivery_text(read_field_text(row, gbk("送货日期")));
    if (auto* box = control_as<QDateEdit>(delivery_note_window, "日期框_送货日期"); box && date.isValid())
        box->setDate(date);
    set_control_text(delivery_note_window, "编辑框_客户代号", read_field_text(row, gbk("客户代号")));
}

void write_grid_line(QTableWidget* grid, int grid_row, const ResultSet& row)
{
    static const char* const line_columns[] = {"销售单号", "客户单号", "存货编号", "名称", "数量", "备注"};
    for (int c = 0; c < 6; ++c)
        set_grid_cell_text(grid, grid_row, c + 1, read_field_text(row, gbk(line_columns[c])));
}

}  // namespace

void note_search_list_double_clicked()
{
    const QTableView* list = note_search_list();
    const int line = selected_list_line(list);
    if (line < 0 || !find_window(delivery_note_window))
        return;
    reset_line_grid();
    const std::string number = list_text(list, line, 1);
    const std::string customer_code = list_text(list, line, 6);
    set_control_text(delivery_note_window, "编辑框_送货单号", number);

    if (!connect_database())
        return;
    std::optional<ResultSet> read = select_rows(gbk("select * from 打印送货单 where 送货单号 = ") + string_literal(number) +
                                                gbk(" and 客户代号 = ") + string_literal(customer_code));
    // A failed read is no empty note: the search window stays open, as on a failed connect,
    // and says so.
    if (!read) {
        close_database();
        show_message(gbk("未能读取该送货单，请重新打开！"));
        return;
    }
    ResultSet& result = *read;
    const std::size_t rows = result.row_count();
    QTableWidget* grid = line_grid();
    // Lines go to the grid in result order; past the last data row only the header is written.
    const std::size_t data_rows = grid && grid->rowCount() > 1 ? static_cast<std::size_t>(grid->rowCount() - 1) : 0;
    for (std::size_t i = 1; i <= rows && result.has_row(); ++i) {
        write_header(result);
        if (i <= data_rows)
            write_grid_line(grid, static_cast<int>(i), result);
        result.next_row();
    }
    close_database();
    destroy_window(note_search_window_name);
}

}  // namespace desk
