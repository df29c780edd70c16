#pragma once
#include <utility>

namespace desk {

// Owns the one reference to an engine object that a call gave, and releases it when it goes:
// each object lives exactly as long as the step that needs it.
template <class T>
class EngineRef {
public:
    EngineRef() = default;
    explicit EngineRef(T* object) : object_(object) {}
    ~EngineRef() { reset(); }
    EngineRef(EngineRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    EngineRef& operator=(EngineRef&& other) noexcept
    {
        if (this != &other) {
            reset();
            object_ = std::exchange(other.object_, nullptr);
        }
        return *this;
    }
    EngineRef(const EngineRef&) = delete;
    EngineRef& operator=(const EngineRef&) = delete;

    T* operator->() const { return object_; }
    T* get() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

    void reset()
    {
        if (object_)
            std::exchange(object_, nullptr)->Release();
    }

private:
    T* object_ = nullptr;
};

}  // namespace desk
