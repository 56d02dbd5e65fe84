#include "app/engine_platform_win32.h"

#include <windows.h>

namespace zelvaro {

namespace {

DWORD ButtonFlags(ButtonAction action) {
    return action == ButtonAction::PrimaryDown ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
}

int VirtualKey(Key key) {
    switch (key) {
    case Key::F10:
        return VK_F10;
    }
    return 0;
}

} // namespace

void Win32EnginePlatform::GetCursorPos(Point& point) {
    POINT p{};
    // On failure the record keeps what it held, as the engine expects.
    if (::GetCursorPos(&p)) {
        point.x = p.x;
        point.y = p.y;
    }
}

void Win32EnginePlatform::SetCursorPos(int32_t x, int32_t y) {
    // The next tick reads wherever the cursor really went.
    (void)::SetCursorPos(x, y);
}

void Win32EnginePlatform::mouse_event(ButtonAction action, uint32_t dx, uint32_t dy, uint32_t data,
                                      uintptr_t extra) {
    ::mouse_event(ButtonFlags(action), dx, dy, data, static_cast<ULONG_PTR>(extra));
}

void Win32EnginePlatform::Sleep(uint32_t milliseconds) {
    ::Sleep(milliseconds);
}

int16_t Win32EnginePlatform::GetAsyncKeyState(Key key) {
    return static_cast<int16_t>(::GetAsyncKeyState(VirtualKey(key)));
}

void Win32EnginePlatform::PumpMessages() {
    MSG msg{};
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // Taking WM_QUIT off the queue would leave the main loop waiting
            // forever; it is only handed out once the queue is empty anyway.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

} // namespace zelvaro
