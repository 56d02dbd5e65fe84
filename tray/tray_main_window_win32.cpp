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

} // namespace zelvaro
