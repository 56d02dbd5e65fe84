// F10 as auto-click's hotkey under Wine: held by the main window exactly
// while its box is checked, one press per WM_HOTKEY, and the keyboard state
// read on its down-going edge when another window holds the key.
#include "app/program_win32.h"
#include "engine/hotkey_win32.h"
#include "unit/window/main_window_world.h"
#include "win32/engine/engine_test_window.h"

#include <gtest/gtest.h>

namespace zelvaro::test {
namespace {

// Lets the keyboard input arrive and the thread's messages be handled.
void Settle() {
    for (int i = 0; i < 10; ++i) {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        ::Sleep(10);
    }
}

void Key(bool down) {
    ::keybd_event(VK_F10, 0, down ? 0 : KEYEVENTF_KEYUP, 0);
    Settle();
}

// Whether some window holds F10 as a hotkey: then no other can take it.
bool F10Taken() {
    EngineTestWindow other(0, 0, 10, 10, false);
    if (!::RegisterHotKey(other.hwnd, 1, MOD_NOREPEAT, VK_F10)) return true;
    ::UnregisterHotKey(other.hwnd, 1);
    return false;
}

// A window that hands its WM_HOTKEY to the hotkey, as the main window does.
class HotkeyWindow {
public:
    HotkeyWindow() {
        window.onMessage = [this](UINT msg, WPARAM wParam) {
            return msg == WM_HOTKEY && f10.OnHotkey(wParam);
        };
    }
    EngineTestWindow window{0, 0, 10, 10, false};
    AutoClickHotkey f10;
};

// A press held over key repeats, each seen by a query, then a press and
// release between two queries: one answer for each press.
void ExpectOneAnswerPerPress(AutoClickHotkey& f10) {
    EXPECT_FALSE(f10.Pressed());
    Key(true);
    EXPECT_TRUE(f10.Pressed());
    EXPECT_FALSE(f10.Pressed());
    Key(true);
    EXPECT_FALSE(f10.Pressed());
    Key(true);
    EXPECT_FALSE(f10.Pressed());
    Key(false);
    EXPECT_FALSE(f10.Pressed());
    Key(true);
    Key(false);
    EXPECT_TRUE(f10.Pressed());
    EXPECT_FALSE(f10.Pressed());
}

// Wine posts a WM_HOTKEY for every repeat of the held key; the key is the
// program's alone while it holds it.
TEST(AutoClickHotkey, APressHeldLongIsOnePress) {
    HotkeyWindow w;
    w.f10.Hold(w.window.hwnd, true);
    ASSERT_TRUE(w.f10.Held());
    EXPECT_TRUE(F10Taken());
    ExpectOneAnswerPerPress(w.f10);

    // A posted WM_HOTKEY of another id is not F10's.
    ::PostMessageA(w.window.hwnd, WM_HOTKEY, AutoClickHotkey::kId + 1, 0);
    Settle();
    EXPECT_FALSE(w.f10.Pressed());

    w.f10.Hold(w.window.hwnd, false);
    EXPECT_FALSE(w.f10.Held());
    EXPECT_FALSE(F10Taken());
}

// Another window holds F10: the key is read from the keyboard state, once
// per press however many polls see it down.
TEST(AutoClickHotkey, WhenAnotherWindowHoldsF10TheKeyIsReadOnItsWayDown) {
    EngineTestWindow other(0, 0, 10, 10, false);
    ASSERT_TRUE(::RegisterHotKey(other.hwnd, 7, MOD_NOREPEAT, VK_F10));
    HotkeyWindow w;
    w.f10.Hold(w.window.hwnd, true);
    EXPECT_FALSE(w.f10.Held());
    ExpectOneAnswerPerPress(w.f10);
    ::UnregisterHotKey(other.hwnd, 7);
}

// Whether some window holds Ctrl+Alt+K as a hotkey.
bool ChordTaken() {
    EngineTestWindow other(0, 0, 10, 10, false);
    if (!::RegisterHotKey(other.hwnd, 1, MOD_NOREPEAT | MOD_CONTROL | MOD_ALT, 'K')) return true;
    ::UnregisterHotKey(other.hwnd, 1);
    return false;
}

// Ctrl+Alt+K pressed as a person does: the modifiers down, K held for
// `ms` milliseconds (repeating meanwhile), then all released.
void PressChord(bool withModifiers, DWORD ms) {
    if (withModifiers) {
        ::keybd_event(VK_CONTROL, 0, 0, 0);
        ::keybd_event(VK_MENU, 0, 0, 0);
    }
    for (DWORD held = 0; held < ms; held += 50) {
        ::keybd_event('K', 0, 0, 0);
        ::Sleep(50);
    }
    ::keybd_event('K', 0, KEYEVENTF_KEYUP, 0);
    if (withModifiers) {
        ::keybd_event(VK_MENU, 0, KEYEVENTF_KEYUP, 0);
        ::keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
    }
    Settle();
}

// Another key in F10's place: the window holds it with its modifiers and
// leaves F10 to others; each press, however long, is one answer.
TEST(AutoClickHotkey, AnotherKeyIsHeldWithItsModifiersAndF10IsLeftAlone) {
    HotkeyWindow w;
    w.f10.SetKey(*ReadKeyChord("Ctrl+Alt+K"));
    w.f10.Hold(w.window.hwnd, true);
    ASSERT_TRUE(w.f10.Held());
    EXPECT_FALSE(w.f10.HeldElsewhere());
    EXPECT_TRUE(ChordTaken());
    EXPECT_FALSE(F10Taken());
    for (const DWORD ms : {100u, 250u, 400u}) {
        PressChord(true, ms);
        EXPECT_TRUE(w.f10.Pressed()) << ms;
        EXPECT_FALSE(w.f10.Pressed()) << ms;
    }
    // Back to F10 while held: the chord is given back and F10 taken.
    w.f10.SetKey(KeyChord{});
    EXPECT_TRUE(w.f10.Held());
    EXPECT_FALSE(ChordTaken());
    EXPECT_TRUE(F10Taken());
    w.f10.Hold(w.window.hwnd, false);
}

// Another window holds the chord: it is said, and read from the keyboard,
// once per press with its modifiers; K alone is no press.
TEST(AutoClickHotkey, AChordHeldElsewhereIsSaidAndReadFromTheKeyboard) {
    EngineTestWindow other(0, 0, 10, 10, false);
    ASSERT_TRUE(::RegisterHotKey(other.hwnd, 7, MOD_NOREPEAT | MOD_CONTROL | MOD_ALT, 'K'));
    HotkeyWindow w;
    w.f10.SetKey(*ReadKeyChord("Ctrl+Alt+K"));
    w.f10.Hold(w.window.hwnd, true);
    EXPECT_FALSE(w.f10.Held());
    EXPECT_TRUE(w.f10.HeldElsewhere());
    PressChord(false, 200);
    EXPECT_FALSE(w.f10.Pressed());
    for (const DWORD ms : {100u, 400u}) {
        // Polled while held, as the ticks poll it.
        ::keybd_event(VK_CONTROL, 0, 0, 0);
        ::keybd_event(VK_MENU, 0, 0, 0);
        int answers = 0;
        for (DWORD held = 0; held < ms; held += 50) {
            ::keybd_event('K', 0, 0, 0);
            Settle();
            if (w.f10.Pressed()) ++answers;
        }
        ::keybd_event('K', 0, KEYEVENTF_KEYUP, 0);
        ::keybd_event(VK_MENU, 0, KEYEVENTF_KEYUP, 0);
        ::keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
        Settle();
        if (w.f10.Pressed()) ++answers;
        EXPECT_EQ(answers, 1) << ms;
    }
    w.f10.Hold(w.window.hwnd, false);
    EXPECT_FALSE(w.f10.HeldElsewhere());
    ::UnregisterHotKey(other.hwnd, 7);
}

class MainWindowHotkey : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(program.Start()); }
    void TearDown() override {
        if (window.Handle() != nullptr) ::DestroyWindow(window.Handle());
        MSG quit;
        while (::PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }
    CallLog log;
    RecordingSettings settings{log};
    Program program{::GetModuleHandleA(nullptr), settings};
    MainWindowWin32& window = program.Window();
};

// The window holds F10 exactly while auto-click's box is checked, and a
// WM_HOTKEY it receives is the press that a tick of the channel finds.
TEST_F(MainWindowHotkey, HeldExactlyWhileTheBoxIsChecked) {
    CheckBox& box = window.Logic().chkEnable[3];
    EXPECT_FALSE(F10Taken());
    box.SetValue(1);
    EXPECT_TRUE(F10Taken());
    Settle();
    ASSERT_EQ(window.Logic().Engine().State().AutoClickOn, 0);
    ::PostMessageA(window.Handle(), WM_HOTKEY, AutoClickHotkey::kId, MAKELPARAM(0, VK_F10));
    for (int i = 0; i < 100 && window.Logic().Engine().State().AutoClickOn == 0; ++i)
        Settle();
    // Cleared at once: the clicks that follow land wherever the pointer is.
    box.SetValue(0);
    EXPECT_EQ(window.Logic().Engine().State().AutoClickOn, -1);
    EXPECT_FALSE(F10Taken());
    box.SetValue(1);
    EXPECT_TRUE(F10Taken());
    ::DestroyWindow(window.Handle());
    EXPECT_FALSE(F10Taken());
}

} // namespace
} // namespace zelvaro::test
