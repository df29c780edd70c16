#pragma once
#include "platform/list_lines.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

namespace desk {

// The lines of a list view with titled columns. The lines stay GBK bytes as they came from
// the database; a cell is decoded only when the view shows it.
class ListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit ListModel(QStringList titles, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Removes every line. Their storage is kept for the next append and freed after it.
    void clear();
    // Appends the lines that `write` adds to the list's own lines after the present ones; the
    // view hears of them once, after. When `write` gives false, what it added is dropped.
    void append(const std::function<bool(ListLines&)>& write);

    // The text of a line's column, GBK; empty past the last line or column.
    std::string text(std::size_t line, int column) const;
    void set_text(std::size_t line, int column, const std::string& gbk_text);
    // Column 0 of every present line shows its number, "1" at the top.
    void number_lines();

private:
    std::uint64_t key(std::size_t line, int column) const
    {
        return std::uint64_t(line) * std::uint64_t(titles_.size()) + std::uint64_t(column);
    }

    QStringList titles_;
    ListLines lines_;
    std::size_t shown_ = 0;     // lines the view knows of; more while an append is under way
    std::size_t numbered_ = 0;  // lines whose column 0 shows its number
    std::unordered_map<std::uint64_t, std::string> written_;  // cells written after the fill
};

}  // namespace desk
