// The icon's menu as a popup menu of the system's, opened at the pointer.
#pragma once

#include <windows.h>

#include "tray/tray_menu.h"

namespace zelvaro {

// The menu's command numbers.
inline constexpr UINT kTrayMenuRestore = 1;
inline constexpr UINT kTrayMenuQuit = 2;

class Win32TrayMenu final : public TrayMenu {
public:
    // The menu belongs to this window, which takes the foreground while it is open.
    explicit Win32TrayMenu(HWND owner) : owner_(owner) {}

    TrayMenuChoice Show() override;

private:
    HWND owner_;
};

} // namespace zelvaro
