#include "engine/hotkey_win32.h"

namespace zelvaro {

namespace {

// The high bit: down now; the low bit: pressed since the previous call. With
// the hotkey held the presses come as WM_HOTKEY (Shift+F10, say, is no
// press), and the poll only tells when the key has come up.
void Poll(KeyLatch& latch, bool hotkey) {
    const SHORT state = ::GetAsyncKeyState(VK_F10);
    if (!hotkey) {
        latch.Poll(state < 0, (state & 1) != 0);
    } else if (state >= 0) {
        latch.Released();
    }
}

} // namespace

void HotkeyF10::Hold(HWND window, bool hold) {
    if (hold && window_ != nullptr) return;
    if (window_ != nullptr) {
        static_cast<void>(::UnregisterHotKey(window_, kId));
        window_ = nullptr;
    }
    // A stale "pressed since" left from before would toggle at once; this
    // read clears it.
    latch_.Reset(::GetAsyncKeyState(VK_F10) < 0);
    // MOD_NOREPEAT: a held key gives one WM_HOTKEY, not one per repeat.
    if (hold && window != nullptr && ::RegisterHotKey(window, kId, MOD_NOREPEAT, VK_F10)) {
        window_ = window;
    }
}

bool HotkeyF10::OnHotkey(WPARAM id) {
    if (window_ == nullptr || id != static_cast<WPARAM>(kId)) return false;
    latch_.Press();
    return true;
}

bool HotkeyF10::Pressed() {
    Poll(latch_, window_ != nullptr);
    return latch_.Take();
}

} // namespace zelvaro
