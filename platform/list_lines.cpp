#include "platform/list_lines.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace desk {

namespace {

// The first block is small, so that a short list holds little. A list that outgrows it goes on
// in blocks of huge pages (2 MB, then 4 MB each), which the system makes resident a huge page
// at a time: in small pages, the lines of a few thousand rows paid a fault, and on a virtual
// machine a slow first write, every 4 KB. A line larger than a block gets a block of its own
// size.
constexpr std::size_t first_block_size = std::size_t(64) << 10;
constexpr std::size_t second_block_size = std::size_t(2) << 20;
constexpr std::size_t largest_block_size = std::size_t(4) << 20;
constexpr std::size_t lines_per_mark = 64;

// Cell lengths are written 7 bits a byte, the high bit saying another byte follows: most
// cells of a list are short, so most lengths take one byte.
std::size_t length_size(std::size_t length)
{
    std::size_t bytes = 1;
    while (length >= 0x80) {
        length >>= 7;
        ++bytes;
    }
    return bytes;
}

char* write_length(char* out, std::size_t length)
{
    while (length >= 0x80) {
        *out++ = static_cast<char>((length & 0x7F) | 0x80);
        length >>= 7;
    }
    *out++ = static_cast<char>(length);
    return out;
}

// A cell's bytes. Most cells of a list are a few bytes long, for which a call of memcpy costs
// more than the copy: up to 16 bytes go as two fixed-size moves that may overlap.
char* copy_cell(char* out, std::string_view cell)
{
    const std::size_t n = cell.size();
    const char* in = cell.data();
    if (n > 16) {
        std::memcpy(out, in, n);
    } else if (n >= 8) {
        std::uint64_t head, tail;
        std::memcpy(&head, in, 8);
        std::memcpy(&tail, in + n - 8, 8);
        std::memcpy(out, &head, 8);
        std::memcpy(out + n - 8, &tail, 8);
    } else if (n >= 4) {
        std::uint32_t head, tail;
        std::memcpy(&head, in, 4);
        std::memcpy(&tail, in + n - 4, 4);
        std::memcpy(out, &head, 4);
        std::memcpy(out + n - 4, &tail, 4);
    } else {
        for (std::size_t i = 0; i < n; ++i)
            out[i] = in[i];
    }
    return out + n;
}

const char* read_length(const char* in, std::size_t& length)
{
    length = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(*in++);
        length |= std::size_t(byte & 0x7F) << shift;
        if (!(byte & 0x80))
            return in;
    }
}

const char* skip_cells(const char* at, int cells)
{
    std::size_t length = 0;
    for (int c = 0; c < cells; ++c) {
        at = read_length(at, length);
        at += length;
    }
    return at;
}

}  // namespace

char* ListLines::room_for(std::size_t bytes)
{
    if (bytes > free_left_) {
        // The next spare block, or a new one in its place when it is too small.
        if (next_block_ == blocks_.size() || blocks_[next_block_].size() < bytes) {
            const std::size_t grown =
                next_block_ == 0 ? first_block_size
                                 : std::min(second_block_size << std::min<std::size_t>(next_block_ - 1, 16),
                                            largest_block_size);
            blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(next_block_),
                           PageBlock(std::max(bytes, grown)));
        }
        free_ = blocks_[next_block_].data();
        free_left_ = blocks_[next_block_].size();
        ++next_block_;
    }
    char* at = free_;
    free_ += bytes;
    free_left_ -= bytes;
    if (bytes > 0)  // a line of no columns takes no room, and maybe no block yet
        blocks_[next_block_ - 1].make_resident_to(free_);
    return at;
}

void ListLines::append(const std::string_view* cells)
{
    std::size_t bytes = 0;
    for (int c = 0; c < columns_; ++c)
        bytes += length_size(cells[c].size()) + cells[c].size();
    char* out = room_for(bytes);
    if (out != end_of_last_ || size_ % lines_per_mark == 0)
        marks_.push_back({size_, out});
    for (int c = 0; c < columns_; ++c)
        out = copy_cell(write_length(out, cells[c].size()), cells[c]);
    end_of_last_ = out;
    ++size_;
}

const char* ListLines::start_of(std::size_t line) const
{
    // The last mark at or before the line; the lines between follow it without a gap.
    const auto after = std::upper_bound(marks_.begin(), marks_.end(), line,
                                        [](std::size_t l, const Mark& m) { return l < m.line; });
    Mark from = *(after - 1);
    // The line read last serves when it lies between that mark and the line.
    if (last_read_start_ && last_read_line_ >= from.line && last_read_line_ <= line)
        from = {last_read_line_, last_read_start_};
    const char* at = from.at;
    for (std::size_t l = from.line; l < line; ++l)
        at = skip_cells(at, columns_);
    last_read_line_ = line;
    last_read_start_ = at;
    return at;
}

void ListLines::truncate(std::size_t count)
{
    if (count >= size_)
        return;
    next_block_ = 0;
    free_ = nullptr;
    free_left_ = 0;
    // Appending goes on where the first dropped line began.
    const char* at = count > 0 ? start_of(count) : nullptr;
    for (std::size_t b = 0; at && b < blocks_.size(); ++b) {
        char* begin = blocks_[b].data();
        if (at >= begin && at < begin + blocks_[b].size()) {
            free_ = begin + (at - begin);
            free_left_ = blocks_[b].size() - static_cast<std::size_t>(at - begin);
            next_block_ = b + 1;
            break;
        }
    }
    marks_.erase(std::lower_bound(marks_.begin(), marks_.end(), count,
                                  [](const Mark& m, std::size_t l) { return m.line < l; }),
                 marks_.end());
    end_of_last_ = nullptr;  // the next line starts a mark of its own
    last_read_start_ = nullptr;
    size_ = count;
}

void ListLines::release_unused()
{
    blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(next_block_), blocks_.end());
    if (size_ == 0) {
        blocks_.clear();
        free_ = nullptr;
        free_left_ = 0;
        next_block_ = 0;
    }
}

void ListLines::clear()
{
    truncate(0);
    release_unused();
    marks_.shrink_to_fit();
}

std::string_view ListLines::cell(std::size_t line, int column) const
{
    if (line >= size_ || column < 0 || column >= columns_)
        return {};
    const char* at = skip_cells(start_of(line), column);
    std::size_t length = 0;
    at = read_length(at, length);
    return {at, length};
}

}  // namespace desk
