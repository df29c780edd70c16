/*
 * Brings the line grid back to an empty note. It ends any open edit, clears every cell, writes the
 * title row, styles each cell as fixed or editable, and numbers each data row in column 0. It runs
 * on a new note, on window creation and before a reopened note loads.
 */
#include "notes/delivery_note_handlers.h"

#include "notes/line_grid.h"
#include "platform/gbk.h"

#include <QTableWidget>

namespace desk {

namespace {

const QColor title_colour(100, 149, 237);

const char* const column_titles[] = {"序号", "销售单号", "客户单号", "物料代号", "名称", "数量", "备注"};

// The title row and the number column are the grid's fixed cells: painted in the window's
// colour and not typed into; data cells are white.
void style_cell(QTableWidget* grid, int row, int column)
{
    QTableWidgetItem* item = grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        grid->setItem(row, column, item);
    }
    item->setTextAlignment(Qt::AlignCenter);
    const bool fixed = row == 0 || column == 0;
    item->setBackground(fixed ? title_colour : QColor(Qt::white));
    item->setFlags(fixed ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
}

}  // namespace

void reset_line_grid()
{
    QTableWidget* grid = line_grid();
    if (!grid)
        return;
    finish_cell_edit(grid);
    // clearContents removes every item, titles included, so the steps below rebuild them.
    grid->clearContents();

    QPalette palette = grid->palette();
    palette.setColor(QPalette::Window, title_colour);
    palette.setColor(QPalette::Base, Qt::white);
    grid->setPalette(palette);

    const int columns = grid->columnCount();
    // Titles stop at whichever is fewer, the grid's columns or the seven titles.
    for (int c = 0; c < columns && c < static_cast<int>(std::size(column_titles)); ++c)
        set_grid_cell_text(grid, 0, c, gbk(column_titles[c]));
    grid->setColumnWidth(0, 60);

    const int rows = grid->rowCount();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            style_cell(grid, r, c);

    // Numbering starts at 1 in row 1, so each number equals its grid row, which print also uses as
    // 序号.
    for (int r = 1; r < grid->rowCount(); ++r)
        set_grid_cell_text(grid, r, 0, std::to_string(r));
}

}  // namespace desk
