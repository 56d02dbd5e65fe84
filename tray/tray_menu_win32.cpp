#include "tray/tray_menu_win32.h"

#include "support/unique_handle_win32.h"

namespace zelvaro {

TrayMenuChoice Win32TrayMenu::Show() {
    const UniqueMenu menu(CreatePopupMenu());
    if (!menu) return TrayMenuChoice::None;
    AppendMenuA(menu.get(), MF_STRING, kTrayMenuRestore, "&Restore");
    AppendMenuA(menu.get(), MF_STRING, kTrayMenuQuit, "&Quit");
    // The default item shows in bold.
    SetMenuDefaultItem(menu.get(), kTrayMenuRestore, FALSE);
    ::POINT at{};
    GetCursorPos(&at);
    // A menu whose window is not in front stays open when the user clicks
    // elsewhere; the empty message after it lets the next click work at once.
    SetForegroundWindow(owner_);
    const UINT chosen =
        static_cast<UINT>(TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON,
                                         at.x, at.y, 0, owner_, nullptr));
    PostMessageA(owner_, WM_NULL, 0, 0);
    if (chosen == kTrayMenuRestore) return TrayMenuChoice::Restore;
    if (chosen == kTrayMenuQuit) return TrayMenuChoice::Quit;
    return TrayMenuChoice::None;
}

} // namespace zelvaro
