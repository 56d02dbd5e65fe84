// The click bar on Windows: a topmost tool window that is never activated,
// so the program in front keeps the keyboard, with the model's five buttons
// drawn on it and pressed by a click (by hand or by a dwell).
#pragma once

#include <windows.h>

#include <optional>

#include "support/unique_handle_win32.h"
#include "window/main_window.h"

namespace zelvaro {

class ClickBarWin32 {
public:
    // The window's logic must outlive the bar.
    ClickBarWin32(HINSTANCE instance, MainWindow& logic, HICON icon, HFONT font);
    ~ClickBarWin32();
    ClickBarWin32(const ClickBarWin32&) = delete;
    ClickBarWin32& operator=(const ClickBarWin32&) = delete;

    // Shows the model: shown while its option is on, the pressed button, the use.
    void Update();
    HWND Handle() const { return window_.get(); }
    // The button's rectangle in the bar's client area.
    RECT ButtonRect(std::size_t index) const;

private:
    LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void Paint(HDC dc) const;
    void TellPlace();
    void KeepPlace();

    HINSTANCE instance_;
    MainWindow& logic_;
    HICON icon_;
    HFONT font_;
    UniqueWindow window_;
    std::optional<::POINT> placed_;
    std::optional<std::size_t> down_;
};

} // namespace zelvaro
