#pragma once
#include <cstddef>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

namespace desk {

// The lines of a list view as the GBK bytes they came with, packed: each line's cells one
// after another, each behind its length, in large blocks that never move. A search of a
// million lines costs little more than its bytes, and no cell is decoded until it is shown.
// Lines taken away leave their blocks for the lines appended next: a list that is emptied
// and filled again writes into memory it already has.
class ListLines {
public:
    explicit ListLines(int columns = 0) : columns_(columns) {}

    int columns() const { return columns_; }
    std::size_t size() const { return lines_.size(); }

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
    struct Block {
        std::unique_ptr<char[]> bytes;
        std::size_t size;
    };
    char* room_for(std::size_t bytes);

    int columns_;
    std::vector<Block> blocks_;
    std::size_t next_block_ = 0;  // blocks from here on hold no line
    char* free_ = nullptr;
    std::size_t free_left_ = 0;
    std::deque<const char*> lines_;  // the start of each line; grows without moving
};

}  // namespace desk
