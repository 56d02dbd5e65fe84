// The window's two icons, the caption's and the taskbar's, at the sizes the
// system shows them at a given resolution.
#pragma once

#include <windows.h>

#include "support/unique_handle_win32.h"
#include "support/user32_calls_win32.h"

namespace zelvaro {

struct WindowIcons {
    UniqueIcon big;   // the taskbar's and Alt+Tab's
    UniqueIcon small; // the caption's and the notification area's
};

// The program's icon at both sizes for the DPI.
WindowIcons LoadWindowIcons(HINSTANCE instance, int dpi,
                            const User32Calls& calls = SystemUser32Calls());

// Gives the window both icons (the window does not own them).
void SetWindowIcons(HWND window, const WindowIcons& icons);

// Whether the window's class already carries exactly these icons.
bool ClassCarries(HWND window, const WindowIcons& icons);

// Gives the window the next icons and keeps them in held, whose old icons go
// only once the window no longer shows them. Icons that failed to load
// replace nothing: false then.
bool ReplaceWindowIcons(HWND window, WindowIcons& held, WindowIcons next);

} // namespace zelvaro
