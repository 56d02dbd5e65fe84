// One way to make a window class and to reach the object behind each of its
// windows.
#pragma once

#include <windows.h>

#include <memory>

#include "support/unique_handle_win32.h"

namespace zelvaro {

struct WindowClass {
    const char* name;
    WNDPROC procedure;
    UINT style = 0;
    HBRUSH background = nullptr;
    HICON icon = nullptr;
    HICON smallIcon = nullptr;
};

// Registers the class in this module once: a class of that name registered
// before (by an earlier window or an earlier test) is taken as it is.
bool RegisterWindowClass(const WindowClass& wanted);

// Who owns the object behind a window.
enum class WindowObject : unsigned char {
    // Made by whoever makes the window, which only points at it.
    Borrowed,
    // Handed to the window at creation and deleted with it.
    OwnedByWindow,
};

// The procedure of a class whose windows each carry one T. CreateWindowEx's
// last argument gives the object (a T* when borrowed, a std::unique_ptr<T>*
// to take from when owned); WM_NCCREATE attaches it before anything else is
// handled, every message from then on goes to (object->*Handle), and after
// WM_NCDESTROY the window lets go of it.
template <typename T, LRESULT (T::*Handle)(HWND, UINT, WPARAM, LPARAM),
          WindowObject Lifetime = WindowObject::Borrowed>
LRESULT CALLBACK ObjectWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        void* given = reinterpret_cast<const CREATESTRUCTA*>(lParam)->lpCreateParams;
        if constexpr (Lifetime == WindowObject::OwnedByWindow)
            AttachToWindow(hwnd, std::move(*static_cast<std::unique_ptr<T>*>(given)));
        else
            AttachToWindow(hwnd, *static_cast<T*>(given));
    }
    T* self = AttachedTo<T>(hwnd);
    if (self == nullptr) return DefWindowProcA(hwnd, msg, wParam, lParam);
    const LRESULT result = (self->*Handle)(hwnd, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
        if constexpr (Lifetime == WindowObject::OwnedByWindow)
            DetachFromWindow<T>(hwnd).reset();
        else
            ForgetAttached(hwnd);
    }
    return result;
}

} // namespace zelvaro
