#include "notes/print_delivery_note.h"

#include "app/program_state.h"
#include "db/connection.h"
#include "db/select_rows.h"
#include "notes/delivery_date_text.h"
#include "notes/delivery_note_handlers.h"
#include "notes/line_grid.h"
#include "platform/controls.h"
#include "platform/gbk.h"
#include "platform/messages.h"
#include "report/report_adapter.h"
#include "report/report_factory.h"
#include "report/report_object_holder.h"

#include <QTableWidget>
#include <optional>
#include <string>

namespace desk {

namespace {

// A note prints at least this many detail rows; blank records fill up to it.
constexpr int kMinimumRecords = 5;

struct FirmHeader {
    std::string name;
    std::string address;
};

// The firm's print header from the first row of 打印信息; empty texts when there is none,
// nothing when the read failed.
std::optional<FirmHeader> read_firm_header()
{
    const std::optional<ResultSet> result = select_rows(gbk("SELECT * FROM `打印信息`"));
    if (!result)
        return std::nullopt;
    return FirmHeader{read_field_text(*result, gbk("公司名称")), read_field_text(*result, gbk("公司地址"))};
}

std::string box_text(const char* name)
{
    return control_text(delivery_note_window, name);
}

void set_note_parameters(ReportAdapter& report, const FirmHeader& firm)
{
    report.set_parameter(gbk("公司名称"), firm.name);
    report.set_parameter(gbk("单据单身"), firm.address);
    report.set_parameter(gbk("客户名称"), box_text("编辑框_客户名称"));
    report.set_parameter(gbk("地址"), box_text("编辑框_客户地址"));
    report.set_parameter(gbk("日期"), delivery_date_text());
    report.set_parameter(gbk("出库单号"), box_text("编辑框_客户代号") + "-" + box_text("编辑框_送货单号"));
    report.set_parameter(gbk("制表人"), box_text("编辑框_制表人"));
}

// One record for grid row r, whose 销售单号 is not empty; 序号 is the grid row's number.
void append_line_record(ReportAdapter& report, QTableWidget* grid, int r)
{
    report.append_record();
    report.set_field(gbk("销售单号"), grid_cell_text(grid, r, 1));
    report.set_field(gbk("存货编号"), grid_cell_text(grid, r, 3));
    report.set_field(gbk("名称"), grid_cell_text(grid, r, 4));
    report.set_field(gbk("数量"), grid_cell_text(grid, r, 5));
    report.set_field(gbk("客户单号"), grid_cell_text(grid, r, 2));
    report.set_field(gbk("单位"), box_text("编辑框_单位"));
    report.set_field(gbk("备注"), grid_cell_text(grid, r, 6));
    report.set_field(gbk("序号"), std::to_string(r));
    report.post_record();
}

void append_blank_record(ReportAdapter& report)
{
    report.append_record();
    report.set_field(gbk("销售单号"), std::string());
    report.post_record();
}

}  // namespace

void print_delivery_note()
{
    if (!connect_database())
        return;
    const std::optional<FirmHeader> firm = read_firm_header();
    // No connection stays open while the preview shows.
    close_database();
    // A note printed without the firm's header that could not be read would look complete.
    if (!firm) {
        show_message(gbk("未能读取打印信息，无法打印，请重试！"));
        return;
    }

    // An engine that cannot be created has told the user why; there is nothing to print with.
    if (!ensure_report_object())
        return;
    ReportAdapter report(*program_state().report_object->object());
    if (!report.load_template(box_text("编辑框_打印模板"))) {
        show_message(gbk("打印模板有误，无法打印：") + report.error_text());
        return;
    }
    set_note_parameters(report, *firm);
    report.prepare_load_data();

    QTableWidget* grid = line_grid();
    finish_cell_edit(grid);
    const int rows = grid ? grid->rowCount() : 0;
    int line_count = 0;
    for (int r = 1; r < rows; ++r) {
        // Any text counts, a lone space included: nothing is trimmed.
        if (grid_cell_text(grid, r, 1).empty())
            continue;
        append_line_record(report, grid, r);
        ++line_count;
    }
    for (int blank = line_count; blank < kMinimumRecords; ++blank)
        append_blank_record(report);

    report.print_preview();
}

}  // namespace desk
