/*
 * Moves text between the delivery-note window's line grid and GBK strings, and gathers the header
 * boxes and counted lines into one DeliveryNote. Row 0 holds the titles and column 0 the line
 * numbers, so data sits in rows from 1 and columns 1 to 6. read_delivery_note ends any open cell
 * edit before it reads, so that typed text is part of the note.
 */
#include "notes/line_grid.h"

#include "notes/delivery_date_text.h"
#include "notes/delivery_note_handlers.h"
#include "platform/controls.h"
#include "platform/gbk.h"

#include <QAbstractItemDelegate>
#include <QTableWidget>

namespace desk {

QTableWidget* line_grid()
{
    return control_as<QTableWidget>(delivery_note_window, "高级表格");
}

void finish_cell_edit(QTableWidget* grid)
{
    if (!grid)
        return;
    QWidget* editor = grid->indexWidget(grid->currentIndex());
    if (!editor)
        return;
    QAbstractItemDelegate* delegate = grid->itemDelegate();
    // Committing before closing puts the editor's text into the item; closing alone would drop it.
    emit delegate->commitData(editor);
    emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

std::string grid_cell_text(QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid ? grid->item(row, column) : nullptr;
    return item ? to_gbk(item->text()) : std::string();
}

void set_grid_cell_text(QTableWidget* grid, int row, int column, const std::string& gbk_text)
{
    // A write outside the grid is ignored, never grows it.
    if (!grid || row < 0 || column < 0 || row >= grid->rowCount() || column >= grid->columnCount())
        return;
    if (QTableWidgetItem* item = grid->item(row, column))
        item->setText(from_gbk(gbk_text));
    else
        grid->setItem(row, column, new QTableWidgetItem(from_gbk(gbk_text)));
}

std::vector<DeliveryNoteLine> counted_note_lines(QTableWidget* grid)
{
    std::vector<DeliveryNoteLine> lines;
    if (!grid)
        return lines;
    const int rows = grid->rowCount();
    // Row 0 is the title row; grid columns 1 to 6 fill the line's fields in their declared order.
    for (int r = 1; r < rows; ++r) {
        DeliveryNoteLine line{grid_cell_text(grid, r, 1), grid_cell_text(grid, r, 2), grid_cell_text(grid, r, 3),
                              grid_cell_text(grid, r, 4), grid_cell_text(grid, r, 5), grid_cell_text(grid, r, 6)};
        if (!line.sales_number.empty())
            lines.push_back(std::move(line));
    }
    return lines;
}

DeliveryNoteHeader read_delivery_note_header()
{
    const char* w = delivery_note_window;
    return DeliveryNoteHeader{control_text(w, "编辑框_送货单号"), delivery_date_text(),
                              control_text(w, "编辑框_客户名称"), control_text(w, "编辑框_客户地址"),
                              control_text(w, "编辑框_单位"),     control_text(w, "编辑框_客户代号"),
                              control_text(w, "编辑框_制表人")};
}

DeliveryNote read_delivery_note()
{
    QTableWidget* grid = line_grid();
    // Without this, a value still being typed into a cell would be missing from the note.
    finish_cell_edit(grid);
    return DeliveryNote{read_delivery_note_header(), counted_note_lines(grid)};
}

}  // namespace desk
