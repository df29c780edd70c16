#pragma once
#include <atomic>

namespace gregn6 {

// Reference counting for the engine's objects: born with one reference, owned by the caller
// that received it, gone with the last Release().
template <class Interface>
class RefCounted : public Interface {
public:
    void AddRef() override { references_.fetch_add(1, std::memory_order_relaxed); }
    void Release() override
    {
        if (references_.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }

private:
    std::atomic<int> references_{1};
};

}  // namespace gregn6
