// The countdown ring on Windows: a layered window around the pointer,
// transparent to the mouse, topmost and never activated, drawn with
// per-pixel alpha.
#pragma once

#include <windows.h>

#include <optional>

#include "support/unique_handle_win32.h"
#include "window/main_window.h"

namespace zelvaro {

class CountdownRingWin32 {
public:
    // Told of the rest by the window's logic, which must outlive the ring.
    CountdownRingWin32(HINSTANCE instance, MainWindow& logic, int dpi);
    ~CountdownRingWin32();
    CountdownRingWin32(const CountdownRingWin32&) = delete;
    CountdownRingWin32& operator=(const CountdownRingWin32&) = delete;

    // A step of the rest: drawn around the pointer; hidden when none.
    void Show(std::optional<float> share);
    HWND Handle() const { return window_.get(); }

private:
    bool Draw(float share, ::POINT centre);

    HINSTANCE instance_;
    MainWindow& logic_;
    int side_;
    UniqueWindow window_;
    std::optional<float> share_;
};

} // namespace zelvaro
