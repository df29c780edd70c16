#pragma once
#include <cstddef>

namespace desk {

// A block of memory taken from the system in one piece, for large packed data that is written
// once, front to back. Its pages are made resident ahead of the writing, a stretch at a time, in
// one system call each instead of one page fault per page (on a virtual machine a fault costs
// far more than the page), and a block of 2 MiB or more in huge pages where the system gives
// them. Given back to the system when the block goes.
class PageBlock {
public:
    explicit PageBlock(std::size_t size);  // throws std::bad_alloc when the system has no room
    ~PageBlock();
    PageBlock(PageBlock&& other) noexcept;
    PageBlock& operator=(PageBlock&& other) noexcept;
    PageBlock(const PageBlock&) = delete;
    PageBlock& operator=(const PageBlock&) = delete;

    char* data() const { return data_; }
    std::size_t size() const { return size_; }

    // The block up to `end` is resident: an append checks this before it writes there.
    void make_resident_to(const char* end)
    {
        if (end > resident_end_)
            make_resident_beyond(end);
    }

private:
    void make_resident_beyond(const char* end);
    void release();

    char* mapping_ = nullptr;  // what was mapped; data_ lies inside it, aligned
    std::size_t mapping_size_ = 0;
    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t step_ = 0;  // made resident this much at a time
    char* resident_end_ = nullptr;
};

}  // namespace desk
