#include "app/show_request_win32.h"

namespace zelvaro {

UINT ShowRequestMessage() {
    return RegisterWindowMessageA("Zelvaro-show-window");
}

bool AskRunningCopyToShow(const ShowRequestCalls& calls) {
    const UINT message = ShowRequestMessage();
    if (message == 0) return false;
    // This copy has made a main window of its own by now; it is passed over.
    for (HWND window = FindWindowExA(nullptr, nullptr, kMainWindowClass, nullptr);
         window != nullptr; window = FindWindowExA(nullptr, window, kMainWindowClass, nullptr)) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (process == 0 || process == calls.currentProcessId()) continue;
        // The copy just started may give the foreground away; the running
        // one could not take it by itself.
        static_cast<void>(calls.allowSetForegroundWindow(process));
        return PostMessageA(window, message, 0, 0) != FALSE;
    }
    return false;
}

} // namespace zelvaro
