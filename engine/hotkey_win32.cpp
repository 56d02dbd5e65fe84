#include "engine/hotkey_win32.h"

namespace zelvaro {

namespace {

bool Down(int key) {
    return ::GetAsyncKeyState(key) < 0;
}

HeldModifiers HeldNow() {
    return {Down(VK_CONTROL), Down(VK_MENU), Down(VK_SHIFT)};
}

} // namespace

UINT VirtualKey(const KeyChord& chord) {
    // Letters and digits are their own capital ASCII codes.
    if (chord.kind != KeyChord::Kind::Function) return static_cast<UINT>(chord.code);
    return static_cast<UINT>(VK_F1 + chord.code - 1);
}

UINT HotkeyModifiers(const KeyChord& chord) {
    return (chord.ctrl ? MOD_CONTROL : 0u) | (chord.alt ? MOD_ALT : 0u) |
           (chord.shift ? MOD_SHIFT : 0u);
}

// The high bit: down now; the low bit: pressed since the previous call. With
// the hotkey held the presses come as WM_HOTKEY (Shift+F10, say, is no
// press of F10), and the poll only tells when the key has come up.
void AutoClickHotkey::Poll() {
    const SHORT state = ::GetAsyncKeyState(static_cast<int>(VirtualKey(chord_)));
    if (window_ == nullptr) {
        const HeldModifiers held = HeldNow();
        latch_.Poll(ChordDown(chord_, state < 0, held),
                    (state & 1) != 0 && ChordDown(chord_, true, held));
    } else if (state >= 0) {
        latch_.Released();
    }
}

void AutoClickHotkey::SetKey(const KeyChord& chord) {
    if (chord == chord_) return;
    const HWND wanted = wanted_;
    Hold(nullptr, false);
    chord_ = chord;
    if (wanted != nullptr) Hold(wanted, true);
}

void AutoClickHotkey::Hold(HWND window, bool hold) {
    if (hold && window_ != nullptr) return;
    if (window_ != nullptr) {
        static_cast<void>(::UnregisterHotKey(window_, kId));
        window_ = nullptr;
    }
    wanted_ = hold ? window : nullptr;
    outside_ = false;
    // A stale "pressed since" left from before would toggle at once; this
    // read clears it.
    latch_.Reset(::GetAsyncKeyState(static_cast<int>(VirtualKey(chord_))) < 0);
    // MOD_NOREPEAT: a held key gives one WM_HOTKEY, not one per repeat.
    if (hold && window != nullptr &&
        ::RegisterHotKey(window, kId, MOD_NOREPEAT | HotkeyModifiers(chord_), VirtualKey(chord_))) {
        window_ = window;
    }
}

bool AutoClickHotkey::OnHotkey(WPARAM id) {
    if (window_ == nullptr || id != static_cast<WPARAM>(kId)) return false;
    latch_.Press();
    return true;
}

void AutoClickHotkey::PressFromOutside() {
    // Only while the key is offered, so that it cannot start auto-click
    // later, when the box is selected.
    if (wanted_ != nullptr) outside_ = true;
}

bool AutoClickHotkey::Pressed() {
    Poll();
    const bool pressed = latch_.Take();
    if (outside_) {
        outside_ = false;
        return true;
    }
    return pressed;
}

} // namespace zelvaro
