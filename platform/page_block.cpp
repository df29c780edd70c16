#include "platform/page_block.h"

#include <new>
#include <sys/mman.h>
#include <utility>

namespace desk {

namespace {

constexpr std::size_t page = 4096;
constexpr std::size_t huge_page = std::size_t(2) << 20;
// Made resident this much at a time: few calls, and little resident beyond the last line. A
// block of huge pages is made resident a huge page at a time, which is what the system does.
constexpr std::size_t resident_step = std::size_t(32) << 10;

std::size_t round_up(std::size_t n, std::size_t unit)
{
    return (n + unit - 1) / unit * unit;
}

}  // namespace

PageBlock::PageBlock(std::size_t size)
{
    size_ = round_up(size == 0 ? 1 : size, page);
    // A block of a huge page or more starts on a huge page's boundary, so that it can be made
    // of them: one step for the system where small pages take 512, and on a virtual machine
    // the first write to each small page is slow even once it is resident.
    const bool huge = size_ >= huge_page;
    const std::size_t alignment = huge ? huge_page : page;
    mapping_size_ = size_ + alignment - page;
    void* mapped = mmap(nullptr, mapping_size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    mapping_ = static_cast<char*>(mapped);
    data_ = resident_end_ = reinterpret_cast<char*>(round_up(reinterpret_cast<std::size_t>(mapping_), alignment));
    step_ = huge ? huge_page : resident_step;
    if (huge)
        madvise(data_, size_, MADV_HUGEPAGE);  // a hint: without huge pages the block works as well
}

PageBlock::~PageBlock()
{
    release();
}

PageBlock::PageBlock(PageBlock&& other) noexcept
    : mapping_(std::exchange(other.mapping_, nullptr)),
      mapping_size_(std::exchange(other.mapping_size_, 0)),
      data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      step_(other.step_),
      resident_end_(std::exchange(other.resident_end_, nullptr))
{
}

PageBlock& PageBlock::operator=(PageBlock&& other) noexcept
{
    if (this != &other) {
        release();
        mapping_ = std::exchange(other.mapping_, nullptr);
        mapping_size_ = std::exchange(other.mapping_size_, 0);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        step_ = other.step_;
        resident_end_ = std::exchange(other.resident_end_, nullptr);
    }
    return *this;
}

void PageBlock::make_resident_beyond(const char* end)
{
    char* const block_end = data_ + size_;
    char* to = resident_end_ + round_up(static_cast<std::size_t>(end - resident_end_), step_);
    if (to > block_end)
        to = block_end;
    // Where the system cannot do it (a kernel before 5.14), the pages come one fault at a time.
    madvise(resident_end_, static_cast<std::size_t>(to - resident_end_), MADV_POPULATE_WRITE);
    resident_end_ = to;
}

void PageBlock::release()
{
    if (mapping_)
        munmap(mapping_, mapping_size_);
    mapping_ = nullptr;
}

}  // namespace desk
