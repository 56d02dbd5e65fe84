// The tray's view of the main window: its minimised state and showing or
// hiding it, with the plain ShowWindow calls.
#pragma once

#include <windows.h>

#include "tray/tray_window.h"

namespace zelvaro {

class Win32TrayWindow final : public TrayWindow {
public:
    explicit Win32TrayWindow(HWND window) : window_(window) {}

    bool IsMinimised() const override;
    void Hide() override;
    void SetNormal() override;
    void Show() override;
    void ShowMinimised() override;
    void Close() override;
    void BringToFront() override;

private:
    HWND window_;
};

} // namespace zelvaro
