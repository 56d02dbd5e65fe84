// The click bar's window under Wine: a topmost tool window that is never
// activated, shown with its option, its buttons pressing the model's.
#include "app/program_win32.h"

#include <gtest/gtest.h>

#include "unit/window/main_window_world.h"

namespace zelvaro {
namespace {

using test::CallLog;
using test::RecordingSettings;
using test::Writes;

class ClickBarWin32Test : public ::testing::Test {
protected:
    // The stored options must be in place before Start. Writes made while starting and showing are
    // dropped, so a test sees only those that come after.
    void Begin(std::map<std::string, std::string> stored) {
        settings.stored = std::move(stored);
        ASSERT_TRUE(program.Start());
        program.Window().Show(SW_SHOWNORMAL);
        settings.writes.clear();
    }
    void TearDown() override {
        // The handle is null if the window was never made or is already gone.
        if (program.Window().Handle() != nullptr) DestroyWindow(program.Window().Handle());
        MSG quit;
        // A quit message left on the thread's queue would reach the next test that reads messages,
        // so it is taken out here.
        while (PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }
    // Presses and releases at the middle of the button, in the bar's client coordinates.
    // SendMessageA returns only after the bar has handled each message, so the result can be
    // checked at once.
    void ClickButton(std::size_t index) {
        const RECT r = program.Bar()->ButtonRect(index);
        const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        SendMessageA(program.Bar()->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageA(program.Bar()->Handle(), WM_LBUTTONUP, 0, at);
    }

    // Each member is built from the one above it, so the program goes first and can still use the
    // settings and the log.
    CallLog log;
    RecordingSettings settings{log};
    Program program{GetModuleHandleA(nullptr), settings};
};

TEST_F(ClickBarWin32Test, ATopmostToolWindowThatIsNeverActivated) {
    Begin({{"CHK1", "1"}, {"CLICKBAR", "1"}});
    const HWND bar = program.Bar()->Handle();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(IsWindowVisible(bar));
    const auto ex = static_cast<DWORD>(GetWindowLongPtrA(bar, GWL_EXSTYLE));
    const DWORD wanted = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
    EXPECT_EQ(ex & wanted, wanted);
    EXPECT_NE(GetWindowLongPtrA(bar, GWL_STYLE) & WS_CAPTION, 0);
    char title[32] = {};
    GetWindowTextA(bar, title, sizeof title);
    EXPECT_STREQ(title, "Zelvaro clicks");
    // MA_NOACTIVATE lets the click through to the buttons while the window the user works in stays
    // active.
    EXPECT_EQ(SendMessageA(bar, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(bar),
                           MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)),
              MA_NOACTIVATE);
    EXPECT_NE(GetActiveWindow(), bar);
    // The engine finds the bar where it stands.
    RECT r;
    GetWindowRect(bar, &r);
    // The point is in screen coordinates, one pixel inside the bar's top left corner.
    EXPECT_TRUE(program.Window().Logic().OnClickBar({r.left + 1, r.top + 1}));
    EXPECT_TRUE(settings.writes.empty());
}

TEST_F(ClickBarWin32Test, AClickOnAButtonChoosesItWhileTheDwellBoxIsSelected) {
    Begin({{"CLICKBAR", "1"}});
    MainWindow& logic = program.Window().Logic();
    // The dwell box is still clear, so this click must change nothing and button 0 stays pressed.
    ClickButton(2);
    EXPECT_TRUE(logic.Bar().Pressed(0)) << "a disabled bar chose";
    logic.chkEnable[1].SetValue(1);
    ClickButton(2);
    EXPECT_TRUE(logic.Bar().Pressed(2));
    EXPECT_EQ(logic.Engine().ClickType().Shown(false), DwellClick::Right);
    // Cleared, the bar goes and the engine finds nothing there.
    const HWND bar = program.Bar()->Handle();
    // The place is noted before the bar is hidden, so the same point that would have hit it is
    // tried afterwards.
    RECT r;
    GetWindowRect(bar, &r);
    logic.chkMore[1].UserClick();
    EXPECT_FALSE(IsWindowVisible(bar));
    EXPECT_FALSE(logic.OnClickBar({r.left + 1, r.top + 1}));
}

TEST_F(ClickBarWin32Test, NoBarWhileItsOptionIsOff) {
    Begin({{"CHK1", "1"}});
    // With the option off the window is not merely hidden: it has not been created.
    EXPECT_EQ(program.Bar()->Handle(), nullptr);
    EXPECT_TRUE(settings.writes.empty());
}

// The ring: a layered window around the pointer during a rest, transparent
// to the mouse, topmost and never active; gone when the rest ends.
TEST_F(ClickBarWin32Test, TheRingStandsAroundThePointerDuringARestOnly) {
    Begin({{"CHK1", "1"}, {"DWELLRING", "1"}});
    MainWindow& logic = program.Window().Logic();
    // The ring's handle is read only after progress has been reported, and that report must bring
    // the ring up.
    logic.RestProgress(0.5f);
    const HWND ring = program.Ring()->Handle();
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(IsWindowVisible(ring));
    const auto ex = static_cast<DWORD>(GetWindowLongPtrA(ring, GWL_EXSTYLE));
    const DWORD wanted = WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
    EXPECT_EQ(ex & wanted, wanted);
    EXPECT_NE(GetActiveWindow(), ring);
    RECT r;
    GetWindowRect(ring, &r);
    ::POINT at;
    GetCursorPos(&at);
    // The ring is square and its middle is the pointer's place, so the pointer must not move
    // between the report and this check.
    EXPECT_EQ(r.right - r.left, r.bottom - r.top);
    EXPECT_EQ((r.left + r.right) / 2, at.x);
    EXPECT_EQ((r.top + r.bottom) / 2, at.y);
    // No value means that the rest has ended; the window is hidden, and its handle is used again
    // below.
    logic.RestProgress(std::nullopt);
    EXPECT_FALSE(IsWindowVisible(ring));
    // Its box cleared, a rest shows nothing.
    logic.chkMore[0].SetValue(0);
    logic.RestProgress(0.25f);
    EXPECT_FALSE(IsWindowVisible(ring));
}

} // namespace
} // namespace zelvaro
