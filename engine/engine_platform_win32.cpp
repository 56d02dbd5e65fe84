#include "engine/engine_platform_win32.h"

namespace zelvaro {

namespace {

// The flags name physical buttons, and Windows applies the user's swap to
// injected presses as to real ones: on a mouse set up for the left hand the
// primary button is the physical right one and the secondary the left one.
// Read at every click, so that a change of the setting counts at once.
void ButtonFlags(bool primary, DWORD& down, DWORD& up) {
    const bool right = primary == (::GetSystemMetrics(SM_SWAPBUTTON) != 0);
    down = right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
    up = right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
}

// Ticks of the performance counter, which counts in well under a millisecond.
LONGLONG Now() {
    LARGE_INTEGER t{};
    static_cast<void>(::QueryPerformanceCounter(&t));
    return t.QuadPart;
}

LONGLONG TicksPerMillisecond() {
    LARGE_INTEGER f{};
    static_cast<void>(::QueryPerformanceFrequency(&f));
    return f.QuadPart >= 1000 ? f.QuadPart / 1000 : 1;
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

bool Win32EnginePlatform::GetCursorPos(Point& point) {
    POINT p{};
    // Fails while another desktop has the input; the point then reads 0,0.
    const bool read = ::GetCursorPos(&p) != FALSE;
    point.x = read ? p.x : 0;
    point.y = read ? p.y : 0;
    return read;
}

void Win32EnginePlatform::SetCursorPos(int32_t x, int32_t y) {
    // The next tick reads wherever the cursor really went.
    static_cast<void>(::SetCursorPos(x, y));
}

void Win32EnginePlatform::Click(ButtonAction action) {
    INPUT inputs[2] = {};
    DWORD down = 0;
    DWORD up = 0;
    if (action == ButtonAction::MiddleClick) {
        // No hand setting swaps the middle button.
        down = MOUSEEVENTF_MIDDLEDOWN;
        up = MOUSEEVENTF_MIDDLEUP;
    } else {
        ButtonFlags(action != ButtonAction::SecondaryClick, down, up);
    }
    inputs[0].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = action == ButtonAction::PrimaryRelease ? up : down;
    inputs[1].type = INPUT_MOUSE;
    inputs[1].mi.dwFlags = up;
    // A press or a release alone is one input, a click both.
    const UINT count =
        action == ButtonAction::PrimaryPress || action == ButtonAction::PrimaryRelease ? 1 : 2;
    // 0 when another desktop (a lock screen, a UAC prompt) is in front: the
    // click had nowhere to go, and the next tick tries again.
    static_cast<void>(sendInput_(count, inputs, sizeof(INPUT)));
}

void Win32EnginePlatform::Sleep(uint32_t milliseconds) {
    ::Sleep(milliseconds);
}

bool Win32EnginePlatform::KeyPressed(Key key) {
    switch (key) {
    case Key::AutoClick:
        return hotkey_.Pressed();
    }
    return false;
}

bool Win32EnginePlatform::WaitHandlingMessages(uint32_t milliseconds) {
    // The system tick moves in steps of 10 to 16 ms; the 200 ms passes of
    // the dwell wait are timed finer than that.
    const LONGLONG perMs = TicksPerMillisecond();
    const LONGLONG end = Now() + static_cast<LONGLONG>(milliseconds) * perMs;
    for (;;) {
        if (!DispatchPending()) {
            return false;
        }
        if (window_ != nullptr && !::IsWindow(window_)) {
            return false;
        }
        const LONGLONG left = end - Now();
        if (left <= 0) {
            return true;
        }
        // Returns early for any new message, sent ones included; a part of a
        // millisecond left is waited as a whole one.
        const auto wait = static_cast<DWORD>((left + perMs - 1) / perMs);
        static_cast<void>(
            ::MsgWaitForMultipleObjectsEx(0, nullptr, wait, QS_ALLINPUT, MWMO_INPUTAVAILABLE));
    }
}

void Win32EnginePlatform::PumpMessages() {
    static_cast<void>(DispatchPending());
}

} // namespace zelvaro
