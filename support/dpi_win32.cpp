#include "support/dpi_win32.h"

#include "support/late_bound_win32.h"
#include "support/twips.h"
#include "support/unique_handle_win32.h"

namespace zelvaro {

int SystemDpi() {
    // The system's resolution is fixed for the life of the process, so the
    // screen is asked once.
    static const int dpi = [] {
        const WindowDc screen(nullptr);
        const int asked = screen ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 0;
        return asked > 0 ? asked : kDefaultDpi;
    }();
    return dpi;
}

int WindowDpi(HWND window) {
    // Windows 10 1607 and later; looked up so that the program still starts on 7.
    static const auto getDpiForWindow = Resolve(late::GetDpiForWindow);
    if (getDpiForWindow != nullptr && window != nullptr) {
        const UINT dpi = getDpiForWindow(window);
        if (dpi > 0) return static_cast<int>(dpi);
    }
    return SystemDpi();
}

} // namespace zelvaro
