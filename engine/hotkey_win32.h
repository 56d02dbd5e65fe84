// The auto-click key on Windows (F10 unless the user chose another). While
// the window holds it as a hotkey, the key goes to no other program (F10 is
// otherwise the menu key of the program in front) and it works over elevated
// windows; each WM_HOTKEY is one press. When another program holds the key,
// it is read from the keyboard state instead, counted on its down-going
// edge with exactly its modifiers held.
#pragma once

#include <windows.h>

#include "engine/key_chord.h"
#include "engine/key_latch.h"

namespace zelvaro {

// The virtual-key code of the chord's key, and its modifiers as
// RegisterHotKey's flags.
UINT VirtualKey(const KeyChord& chord);
UINT HotkeyModifiers(const KeyChord& chord);

class AutoClickHotkey {
public:
    static constexpr int kId = 0x5A10;

    AutoClickHotkey() = default;
    ~AutoClickHotkey() { Hold(nullptr, false); }
    AutoClickHotkey(const AutoClickHotkey&) = delete;
    AutoClickHotkey& operator=(const AutoClickHotkey&) = delete;

    // Another key from now on; one held is given back and the new one taken.
    void SetKey(const KeyChord& chord);
    // Takes the hotkey on the window, or gives it back (F10 is then the menu
    // key again). Taking it twice keeps the first.
    void Hold(HWND window, bool hold);
    // True while the window holds the hotkey; false when the key is read
    // from the keyboard state.
    bool Held() const { return window_ != nullptr; }
    // The key was wanted but another program holds it.
    bool HeldElsewhere() const { return wanted_ != nullptr && window_ == nullptr; }
    // The window procedure hands WM_HOTKEY's id here; true when it was ours.
    bool OnHotkey(WPARAM id);
    // One press from outside (another start's --press-key).
    void PressFromOutside();
    // Pressed since the previous query, once per press.
    bool Pressed();

private:
    void Poll();

    KeyChord chord_;
    KeyLatch latch_;
    HWND window_ = nullptr;
    // The window the key was last asked for, held or not.
    HWND wanted_ = nullptr;
    bool outside_ = false;
};

} // namespace zelvaro
