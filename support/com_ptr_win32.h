// The owner of one reference to a COM object: the reference is released
// exactly once, when its owner goes away or takes another one, as
// UniqueHandle does for handles (support/unique_handle_win32.h).
#pragma once

#include <windows.h>

#include <unknwn.h>

#include <utility>

namespace zelvaro {

template <typename T> class ComPtr {
public:
    ComPtr() = default;
    // Takes over a reference the caller holds (a new object's first, or an
    // out parameter's); it adds none.
    explicit ComPtr(T* object) : object_(object) {}
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ComPtr(ComPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ComPtr& operator=(ComPtr&& other) noexcept {
        if (this != &other) reset(std::exchange(other.object_, nullptr));
        return *this;
    }
    ~ComPtr() { reset(); }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }
    void reset(T* object = nullptr) {
        T* old = std::exchange(object_, object);
        if (old != nullptr) old->Release();
    }
    // For a call that hands out a reference through a void** (QueryInterface,
    // CreateStdAccessibleObject): the old one is released first.
    void** put_void() {
        reset();
        return reinterpret_cast<void**>(&object_);
    }

private:
    T* object_ = nullptr;
};

} // namespace zelvaro
