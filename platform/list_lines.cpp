#include "platform/list_lines.h"

#include <cstring>

namespace desk {

namespace {

// Large enough that a block is one allocation per thousands of lines; a line that does not
// fit in one gets a block of its own size.
constexpr std::size_t block_size = std::size_t(1) << 20;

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

}  // namespace

char* ListLines::room_for(std::size_t bytes)
{
    if (bytes > free_left_) {
        // The next spare block, or a new one in its place when it is too small.
        if (next_block_ == blocks_.size() || blocks_[next_block_].size < bytes) {
            const std::size_t size = bytes > block_size ? bytes : block_size;
            // Left uninitialised: the pages of a block count only once they are written.
            blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(next_block_),
                           Block{std::unique_ptr<char[]>(new char[size]), size});
        }
        free_ = blocks_[next_block_].bytes.get();
        free_left_ = blocks_[next_block_].size;
        ++next_block_;
    }
    char* at = free_;
    free_ += bytes;
    free_left_ -= bytes;
    return at;
}

void ListLines::append(const std::string_view* cells)
{
    std::size_t bytes = 0;
    for (int c = 0; c < columns_; ++c)
        bytes += length_size(cells[c].size()) + cells[c].size();
    char* out = room_for(bytes);
    lines_.push_back(out);
    for (int c = 0; c < columns_; ++c) {
        out = write_length(out, cells[c].size());
        if (!cells[c].empty())
            std::memcpy(out, cells[c].data(), cells[c].size());
        out += cells[c].size();
    }
}

void ListLines::truncate(std::size_t count)
{
    if (count >= lines_.size())
        return;
    next_block_ = 0;
    free_ = nullptr;
    free_left_ = 0;
    // Appending goes on where the first dropped line began.
    const char* at = count > 0 ? lines_[count] : nullptr;
    for (std::size_t b = 0; at && b < blocks_.size(); ++b) {
        char* begin = blocks_[b].bytes.get();
        if (at >= begin && at < begin + blocks_[b].size) {
            free_ = begin + (at - begin);
            free_left_ = blocks_[b].size - static_cast<std::size_t>(at - begin);
            next_block_ = b + 1;
            break;
        }
    }
    lines_.resize(count);
}

void ListLines::release_unused()
{
    blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(next_block_), blocks_.end());
    if (lines_.empty()) {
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
    lines_.shrink_to_fit();
}

std::string_view ListLines::cell(std::size_t line, int column) const
{
    if (line >= lines_.size() || column < 0 || column >= columns_)
        return {};
    const char* at = lines_[line];
    std::size_t length = 0;
    for (int c = 0;; ++c) {
        at = read_length(at, length);
        if (c == column)
            return {at, length};
        at += length;
    }
}

}  // namespace desk
