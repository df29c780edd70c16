#pragma once
#include "notes/delivery_note_records.h"

#include <string>
#include <vector>

class QTableWidget;

namespace desk {

// The line grid 高级表格 of the open delivery-note window, or null.
QTableWidget* line_grid();

// Ends the edit of the cell being typed into, keeping its text in the cell. The toolbar and
// the popup menu take no focus, so a cell's editor may still be open when a handler reads or
// empties the grid; what it holds belongs to the note.
void finish_cell_edit(QTableWidget* grid);

// A cell's text as GBK; the empty text for an empty cell or one outside the grid.
std::string grid_cell_text(QTableWidget* grid, int row, int column);
void set_grid_cell_text(QTableWidget* grid, int row, int column, const std::string& gbk_text);

// The grid's counted lines, top to bottom: data rows whose 销售单号 cell is not empty
// (nothing trimmed, so a lone space counts).
std::vector<DeliveryNoteLine> counted_note_lines(QTableWidget* grid);

// The header boxes of the open delivery-note window, the date as delivery_date_text.
DeliveryNoteHeader read_delivery_note_header();

// Header and counted lines together: what save and print work on.
DeliveryNote read_delivery_note();

}  // namespace desk
