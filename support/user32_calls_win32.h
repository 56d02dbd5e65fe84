// The user32 calls that later versions of Windows added, looked up at run
// time so that the program still starts where they are missing.
#pragma once

#include <windows.h>

namespace zelvaro {

struct User32Calls {
    // Windows 7: lets a message through the wall between programs of
    // different integrity (UIPI).
    BOOL(WINAPI* changeWindowMessageFilterEx)
    (HWND window, UINT message, DWORD action, PCHANGEFILTERSTRUCT status) = nullptr;
    // Windows 10 1607: a system metric at a given DPI.
    int(WINAPI* getSystemMetricsForDpi)(int index, UINT dpi) = nullptr;
};

// This system's calls; each is null where the system has none.
const User32Calls& SystemUser32Calls();

// Lets a message from a program of lower integrity reach the window; does
// nothing where the system has no such wall.
void AllowMessageFromLowerIntegrity(const User32Calls& calls, HWND window, UINT message);

// A system metric at a DPI: the system's own answer where it has one, else
// the metric at the system's DPI scaled to the given one.
int SystemMetricForDpi(const User32Calls& calls, int index, int dpi);

} // namespace zelvaro
