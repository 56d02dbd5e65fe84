#include "app/window_icons_win32.h"

#include <utility>

#include "app/resource_ids.h"

namespace zelvaro {

WindowIcons LoadWindowIcons(HINSTANCE instance, int dpi, const User32Calls& calls) {
    const auto load = [&](int widthIndex, int heightIndex) {
        return UniqueIcon(static_cast<HICON>(
            LoadImageA(instance, MAKEINTRESOURCEA(ZELVARO_ICON_ID), IMAGE_ICON,
                       SystemMetricForDpi(calls, widthIndex, dpi),
                       SystemMetricForDpi(calls, heightIndex, dpi), LR_DEFAULTCOLOR)));
    };
    return {load(SM_CXICON, SM_CYICON), load(SM_CXSMICON, SM_CYSMICON)};
}

void SetWindowIcons(HWND window, const WindowIcons& icons) {
    SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icons.big.get()));
    SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icons.small.get()));
}

bool ReplaceWindowIcons(HWND window, WindowIcons& held, WindowIcons next) {
    if (!next.big || !next.small) return false;
    SetWindowIcons(window, next);
    held = std::move(next);
    return true;
}

} // namespace zelvaro
