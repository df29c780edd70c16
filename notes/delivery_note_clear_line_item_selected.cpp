#include "notes/delivery_note_handlers.h"

#include "notes/line_grid.h"

#include <QTableWidget>

namespace desk {

// Empties columns 1 to 6 of the cursor row; the row keeps its number and stays where it is.
void delivery_note_clear_line_item_selected()
{
    QTableWidget* grid = line_grid();
    if (!grid)
        return;
    finish_cell_edit(grid);
    const int row = grid->currentRow();
    // No current cell, or the title row: nothing to clear.
    if (row < 1)
        return;
    for (int c = 1; c < grid->columnCount(); ++c)
        set_grid_cell_text(grid, row, c, std::string());
}

}  // namespace desk
