#include "app/engine_platform_win32.h"

namespace zelvaro {

namespace {

// The flags name physical buttons, and Windows applies the user's swap to
// injected presses as to real ones: on a mouse set up for the left hand the
// primary button is the physical right one. Read at every click, so that a
// change of the setting counts at once.
DWORD ButtonFlags(ButtonAction action) {
    const bool swapped = GetSystemMetrics(SM_SWAPBUTTON) != 0;
    if (action == ButtonAction::PrimaryDown) {
        return swapped ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
    }
    return swapped ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
}

int VirtualKey(Key key) {
    switch (key) {
    case Key::F10:
        return VK_F10;
    }
    return 0;
}

} // namespace

// Taking WM_QUIT off the queue would leave the main loop waiting forever, so
// it is posted again; it is only handed out once the queue is empty anyway.
bool Win32EnginePlatform::DispatchPending() {
    MSG msg{};
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        if (preTranslate_ && preTranslate_(msg)) {
            continue;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    return true;
}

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
    static_cast<void>(::SetCursorPos(x, y));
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

bool Win32EnginePlatform::WaitHandlingMessages(uint32_t milliseconds) {
    const ULONGLONG end = ::GetTickCount64() + milliseconds;
    for (;;) {
        if (!DispatchPending()) {
            return false;
        }
        if (window_ != nullptr && !::IsWindow(window_)) {
            return false;
        }
        const ULONGLONG now = ::GetTickCount64();
        if (now >= end) {
            return true;
        }
        // Returns early for any new message, sent ones included.
        static_cast<void>(::MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(end - now),
                                                        QS_ALLINPUT, MWMO_INPUTAVAILABLE));
    }
}

void Win32EnginePlatform::PumpMessages() {
    static_cast<void>(DispatchPending());
}

} // namespace zelvaro
