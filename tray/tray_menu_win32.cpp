#include "tray/tray_menu_win32.h"

#include "support/unique_handle_win32.h"

namespace zelvaro {

TrayMenuChoice Win32TrayMenu::Show(TrayMenuItems items) {
    const UniqueMenu menu(CreatePopupMenu());
    if (!menu) return TrayMenuChoice::None;
    UINT command = 0;
    for (const TrayMenuItem& item : items) {
        AppendMenuA(menu.get(), MF_STRING | (item.checked ? MF_CHECKED : MF_UNCHECKED), ++command,
                    item.text);
        // The default item shows in bold.
        if (item.isDefault) SetMenuDefaultItem(menu.get(), command, FALSE);
    }
    ::POINT at{};
    GetCursorPos(&at);
    // A menu whose window is not in front stays open when the user clicks
    // elsewhere; the empty message after it lets the next click work at once.
    SetForegroundWindow(owner_);
    const auto chosen =
        static_cast<UINT>(track_(menu.get(), TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, at.x,
                                 at.y, 0, owner_, nullptr));
    PostMessageA(owner_, WM_NULL, 0, 0);
    return chosen >= 1 && chosen <= items.size() ? items[chosen - 1].choice : TrayMenuChoice::None;
}

} // namespace zelvaro
