// The icon's menu as a popup menu of the system's, opened at the pointer.
#pragma once

#include <windows.h>

#include "tray/tray_menu.h"

namespace zelvaro {

class Win32TrayMenu final : public TrayMenu {
public:
    // The menu belongs to this window, which takes the foreground while it is open.
    explicit Win32TrayMenu(HWND owner) : owner_(owner) {}

    // Each item's command number is its place in the list, from 1.
    TrayMenuChoice Show(TrayMenuItems items) override;

private:
    HWND owner_;
};

} // namespace zelvaro
