// One owner for every Windows handle: the handle is released exactly once,
// when its owner goes away or takes another one.
#pragma once

#include <windows.h>

#include <memory>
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
        // The release result is of no use here: the handle is gone either way.
        static_cast<void>(close(handle));
    }
    // Like reset, for owners whose caller needs to know whether the release
    // worked (a file's close can report a write that failed late).
    bool close(T handle = Empty) {
        T old = std::exchange(handle_, handle);
        return old == Empty || Release(old) != 0;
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
// A memory device context (CreateCompatibleDC).
using UniqueDc = UniqueHandle<HDC, DeleteDC>;
// A kernel object: a mutex, a file, an event.
using UniqueKernelHandle = UniqueHandle<HANDLE, CloseHandle>;

// CreateFile reports failure with INVALID_HANDLE_VALUE, not null; the owner
// holds null for "no file" like every other handle.
inline UniqueKernelHandle OwnFile(HANDLE file) {
    return UniqueKernelHandle(file == INVALID_HANDLE_VALUE ? nullptr : file);
}

// A window's device context (GetDC), given back to that window with ReleaseDC.
class WindowDc {
public:
    explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~WindowDc() {
        // ReleaseDC only says whether the context was a common one.
        if (dc_ != nullptr) static_cast<void>(ReleaseDC(window_, dc_));
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    HDC get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

private:
    HWND window_;
    HDC dc_;
};

// Puts an object into a device context for one scope and takes it out again
// before its owner deletes it.
class Selected {
public:
    Selected(HDC dc, HGDIOBJ object)
        : dc_(dc), old_(dc != nullptr && object != nullptr ? SelectObject(dc, object) : nullptr) {}
    ~Selected() {
        if (old_ != nullptr) SelectObject(dc_, old_);
    }
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

// A window's paint context for one WM_PAINT: BeginPaint when made, EndPaint
// when it goes, so that no path out of a paint leaves the window invalid.
class PaintDc {
public:
    explicit PaintDc(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
    ~PaintDc() { EndPaint(window_, &paint_); }
    PaintDc(const PaintDc&) = delete;
    PaintDc& operator=(const PaintDc&) = delete;
    HDC get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

// The object behind a window, held in the window's GWLP_USERDATA. An owned
// object goes with its window (DetachFromWindow hands it back at
// WM_NCDESTROY); a borrowed one belongs to whoever made the window, and the
// window only forgets it.
template <typename T> void AttachToWindow(HWND window, std::unique_ptr<T> object) {
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object.release()));
}
template <typename T> void AttachToWindow(HWND window, T& borrowed) {
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&borrowed));
}
template <typename T> T* AttachedTo(HWND window) {
    return reinterpret_cast<T*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}
template <typename T> std::unique_ptr<T> DetachFromWindow(HWND window) {
    return std::unique_ptr<T>(reinterpret_cast<T*>(SetWindowLongPtrA(window, GWLP_USERDATA, 0)));
}
inline void ForgetAttached(HWND window) {
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
}

} // namespace zelvaro
