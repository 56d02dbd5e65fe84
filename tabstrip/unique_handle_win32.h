// One owner for every Windows handle: the handle is released exactly once,
// when its owner goes away or takes another one.
#pragma once

#include <windows.h>

#include <utility>

namespace zelvaro {

template <typename T, auto Release, T Empty = T{}> class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(T handle) : handle_(handle) {}
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(std::exchange(other.handle_, Empty)) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) reset(std::exchange(other.handle_, Empty));
        return *this;
    }
    ~UniqueHandle() { reset(); }

    T get() const { return handle_; }
    explicit operator bool() const { return handle_ != Empty; }
    T release() { return std::exchange(handle_, Empty); }
    void reset(T handle = Empty) {
        T old = std::exchange(handle_, handle);
        // The release result is of no use here: the handle is gone either way.
        if (old != Empty) static_cast<void>(Release(old));
    }

private:
    T handle_ = Empty;
};

inline BOOL DeleteGdiObject(HGDIOBJ object) {
    return DeleteObject(object);
}

using UniqueWindow = UniqueHandle<HWND, DestroyWindow>;
using UniqueFont = UniqueHandle<HFONT, DeleteGdiObject>;
using UniqueBrush = UniqueHandle<HBRUSH, DeleteGdiObject>;
using UniquePen = UniqueHandle<HPEN, DeleteGdiObject>;
using UniqueBitmap = UniqueHandle<HBITMAP, DeleteGdiObject>;
using UniqueMenu = UniqueHandle<HMENU, DestroyMenu>;
using UniqueIcon = UniqueHandle<HICON, DestroyIcon>;
using UniqueDc = UniqueHandle<HDC, DeleteDC>;

} // namespace zelvaro
