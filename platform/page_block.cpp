#include "platform/page_block.h"

#include <new>
#include <sys/mman.h>
#include <utility>

namespace desk {

namespace {

constexpr std::size_t page = 4096;
// Made resident this much at a time: few calls, and little resident beyond the last line.
constexpr std::size_t resident_step = std::size_t(32) << 10;

std::size_t round_up(std::size_t n, std::size_t unit)
{
    return (n + unit - 1) / unit * unit;
}

}  // namespace

PageBlock::PageBlock(std::size_t size) : size_(round_up(size == 0 ? 1 : size, page))
{
    void* mapped = mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    data_ = resident_end_ = static_cast<char*>(mapped);
}

PageBlock::~PageBlock()
{
    release();
}

PageBlock::PageBlock(PageBlock&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      resident_end_(std::exchange(other.resident_end_, nullptr))
{
}

PageBlock& PageBlock::operator=(PageBlock&& other) noexcept
{
    if (this != &other) {
        release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        resident_end_ = std::exchange(other.resident_end_, nullptr);
    }
    return *this;
}

void PageBlock::make_resident_beyond(const char* end)
{
    char* const block_end = data_ + size_;
    char* to = resident_end_ + round_up(static_cast<std::size_t>(end - resident_end_), resident_step);
    if (to > block_end)
        to = block_end;
    // Where the system cannot do it (a kernel before 5.14), the pages come one fault at a time.
    madvise(resident_end_, static_cast<std::size_t>(to - resident_end_), MADV_POPULATE_WRITE);
    resident_end_ = to;
}

void PageBlock::release()
{
    if (data_)
        munmap(data_, size_);
    data_ = nullptr;
}

}  // namespace desk
