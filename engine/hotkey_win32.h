// F10 for auto-click on Windows. While the window holds it as a hotkey, the
// key goes to no other program (F10 is otherwise the menu key of the program
// in front) and it works over elevated windows; each WM_HOTKEY is one press.
// When another program holds F10, the key is read from the keyboard state
// instead, counted on its down-going edge.
#pragma once

#include <windows.h>

#include "engine/key_latch.h"

namespace zelvaro {

class HotkeyF10 {
public:
    static constexpr int kId = 0x5A10;

    HotkeyF10() = default;
    ~HotkeyF10() { Hold(nullptr, false); }
    HotkeyF10(const HotkeyF10&) = delete;
    HotkeyF10& operator=(const HotkeyF10&) = delete;

    // Takes the hotkey on the window, or gives it back (F10 is then the menu
    // key again). Taking it twice keeps the first.
    void Hold(HWND window, bool hold);
    // True while the window holds the hotkey; false when the key is read
    // from the keyboard state.
    bool Held() const { return window_ != nullptr; }
    // The window procedure hands WM_HOTKEY's id here; true when it was ours.
    bool OnHotkey(WPARAM id);
    // Pressed since the previous query, once per press.
    bool Pressed();

private:
    KeyLatch latch_;
    HWND window_ = nullptr;
};

} // namespace zelvaro
