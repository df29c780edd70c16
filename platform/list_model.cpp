/*
 * Serves a ListLines store of GBK cells to Qt views as a table model, decoding a cell only in
 * data(). A cell's text comes from three layers in turn: cells written later in written_, then
 * line numbers computed for column 0, then the bytes from the fill. shown_ counts the lines the
 * view has been told of; append raises it only after the writer has finished, and in a single
 * insert notification.
 */
#include "platform/list_model.h"

#include "platform/gbk.h"

#include <algorithm>
#include <climits>

namespace desk {

ListModel::ListModel(QStringList titles, QObject* parent)
    : QAbstractTableModel(parent), titles_(std::move(titles)), lines_(static_cast<int>(titles_.size()))
{
}

int ListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // Qt counts rows in int, so a longer list shows only its first INT_MAX lines.
    return shown_ > std::size_t(INT_MAX) ? INT_MAX : static_cast<int>(shown_);
}

int ListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(titles_.size());
}

QVariant ListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    // A valid index has a non-negative row, so the cast cannot wrap.
    return from_gbk(text(static_cast<std::size_t>(index.row()), index.column()));
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < titles_.size())
        return titles_[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

void ListModel::clear()
{
    beginResetModel();
    lines_.truncate(0);
    shown_ = 0;
    numbered_ = 0;
    written_.clear();
    endResetModel();
}

void ListModel::append(const std::function<bool(ListLines&)>& write)
{
    // Rolling back to shown_ drops everything a failed writer added, leaving only the lines the
    // view knows of.
    if (!write(lines_))
        lines_.truncate(shown_);
    // This frees the blocks past the last line used, including those that clear kept for this
    // append.
    lines_.release_unused();
    if (lines_.size() == shown_)
        return;
    // The first new row is the old row count, since shown_ has not moved yet: with 100 lines shown
    // and 50 added, rows 100 to 149 are announced.
    beginInsertRows(QModelIndex(), rowCount(), static_cast<int>(std::min<std::size_t>(lines_.size(), INT_MAX)) - 1);
    shown_ = lines_.size();
    endInsertRows();
}

std::string ListModel::text(std::size_t line, int column) const
{
    if (line >= shown_ || column < 0 || column >= titles_.size())
        return {};
    // What was written into the cell, else its line number, else what the fill gave it.
    if (!written_.empty())
        if (const auto w = written_.find(key(line, column)); w != written_.end())
            return w->second;
    if (column == 0 && line < numbered_)
        return std::to_string(line + 1);
    return std::string(lines_.cell(line, column));
}

void ListModel::set_text(std::size_t line, int column, const std::string& gbk_text)
{
    if (line >= shown_ || column < 0 || column >= titles_.size())
        return;
    written_[key(line, column)] = gbk_text;
    const QModelIndex cell = index(static_cast<int>(line), column);
    emit dataChanged(cell, cell, {Qt::DisplayRole});
}

void ListModel::number_lines()
{
    if (shown_ == 0)
        return;
    // Numbers written one by one would outlast the fill of a large list; the numbers are
    // computed when shown. A number written now replaces what was written to column 0 before.
    for (auto w = written_.begin(); w != written_.end();)
        w = w->first % std::uint64_t(titles_.size()) == 0 ? written_.erase(w) : std::next(w);
    // Lines appended later are not numbered until this runs again.
    numbered_ = shown_;
    // rowCount() is at least 1 here because shown_ is non-zero.
    emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::DisplayRole});
}

}  // namespace desk
