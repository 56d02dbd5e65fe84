// The resolution a window is shown at. Windows 10 gives every window the
// DPI of its monitor (GetDpiForWindow); older systems have one DPI for all.
#pragma once

#include <windows.h>

namespace zelvaro {

// The window's own DPI, or the system's where the system has no per-window one.
int WindowDpi(HWND window);
// The system's DPI: that of the primary monitor at sign-in.
int SystemDpi();

} // namespace zelvaro
