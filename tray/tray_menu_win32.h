// The icon's menu as a popup menu of the system's, opened at the pointer.
#pragma once

#include <windows.h>

#include "tray/tray_menu.h"

namespace zelvaro {

// Runs a popup menu and gives the command chosen (0 for none): the
// system's TrackPopupMenu, or a stand-in that plays the user.
using TrackPopupMenuCall = BOOL(WINAPI*)(HMENU menu, UINT flags, int x, int y, int reserved,
                                         HWND owner, const RECT* keepOut);

class Win32TrayMenu final : public TrayMenu {
public:
    // The menu belongs to this window, which takes the foreground while it is open.
    explicit Win32TrayMenu(HWND owner, TrackPopupMenuCall track = TrackPopupMenu)
        : owner_(owner), track_(track) {}

    // Each item's command number is its place in the list, from 1.
    TrayMenuChoice Show(TrayMenuItems items) override;

private:
    HWND owner_;
    TrackPopupMenuCall track_;
};

} // namespace zelvaro
