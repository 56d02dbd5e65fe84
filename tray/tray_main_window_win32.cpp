#include "tray/tray_main_window_win32.h"

namespace zelvaro {

// ShowWindow returns the previous visibility, not success; there is nothing to check.

bool Win32TrayWindow::IsMinimised() const {
    return IsIconic(window_) != FALSE;
}

void Win32TrayWindow::Hide() {
    ShowWindow(window_, SW_HIDE);
}

void Win32TrayWindow::SetNormal() {
    ShowWindow(window_, SW_RESTORE);
}

void Win32TrayWindow::Show() {
    ShowWindow(window_, SW_SHOW);
}

void Win32TrayWindow::ShowMinimised() {
    ShowWindow(window_, SW_SHOWMINNOACTIVE);
}

void Win32TrayWindow::Close() {
    // Posted, so that the question is asked from the message loop rather
    // than inside the icon's message.
    PostMessageA(window_, WM_CLOSE, 0, 0);
}

void Win32TrayWindow::BringToFront() {
    SetForegroundWindow(window_);
}

} // namespace zelvaro
