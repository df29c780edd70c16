#pragma once
#include "platform/page_block.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace desk {

// The lines of a list view as the GBK bytes they came with, packed: each line's cells one
// after another, each behind its length, in blocks that never move and grow with the list. A
// search of a million lines costs little more than its bytes, and no cell is decoded until it
// is shown. Only every 64th line's start is kept; a cell is found from the nearest one before
// it, or from the line read last, which costs a few short steps for the handful of lines a
// view shows.
// Lines taken away leave their blocks for the lines appended next: a list that is emptied
// and filled again writes into memory it already has.
class ListLines {
public:
    explicit ListLines(int columns = 0) : columns_(columns) {}

    int columns() const { return columns_; }
    std::size_t size() const { return size_; }

    // Appends a line of columns() cells.
    void append(const std::string_view* cells);
    // Keeps the first `count` lines; the storage of the rest serves the next appends.
    void truncate(std::size_t count);
    // Frees the storage that no line uses.
    void release_unused();
    void clear();

    // The text of a cell; empty past the last line or column.
    std::string_view cell(std::size_t line, int column) const;

private:
    // Where a line starts: every 64th line, and every line that does not start right
    // after the one before it (the first of a block, the first after a truncation).
    struct Mark {
        std::size_t line;
        const char* at;
    };
    char* room_for(std::size_t bytes);
    const char* start_of(std::size_t line) const;

    int columns_;
    std::vector<PageBlock> blocks_;
    std::size_t next_block_ = 0;  // blocks from here on hold no line
    char* free_ = nullptr;        // where the next line goes in blocks_[next_block_ - 1]
    std::size_t free_left_ = 0;
    std::vector<Mark> marks_;
    const char* end_of_last_ = nullptr;  // where the last line ends, when it is known
    std::size_t size_ = 0;
    // The line read last: a view reads a line's cells one after another, then the next line's.
    mutable std::size_t last_read_line_ = 0;
    mutable const char* last_read_start_ = nullptr;
};

}  // namespace desk
