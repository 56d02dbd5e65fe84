// The tray icon on a real window under the real window manager of the
// platform: minimise, the icon's callback messages, and the shell's rebuild.
#include "tray/tray_win32.h"

#include <shellapi.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tray/mod_tray.h"
#include "tray/tray_icon_host_win32.h"
#include "tray/tray_menu_win32.h"
#include "unit/tray/fake_settings_store.h"
#include "unit/tray/fake_tray_icon_host.h"

namespace zelvaro {
namespace {

using test::TrayOperation;

// The bytes the shell reads of the record: those of its first form.
std::vector<uint8_t> RecordBytes(const TrayData& data) {
    // The record is a local, so its bytes are copied out before it goes. Only cbSize bytes are
    // taken, since the Windows structure may be longer than the form in use.
    const NOTIFYICONDATAA record = NotifyIconRecord(data);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
    return {bytes, bytes + record.cbSize};
}

// Builds the number from its lowest byte up: 58 00 00 00 gives 0x58, which is 88. The width must
// not exceed 8, and a read past the end throws from at() instead of returning stray memory.
uint64_t ReadLittleEndian(const std::vector<uint8_t>& bytes, std::size_t offset,
                          std::size_t width) {
    uint64_t value = 0;
    // The byte is widened to 64 bits before the shift; as a plain int it could not be shifted by
    // the 32 to 56 bits that an 8-byte handle needs.
    for (std::size_t i = 0; i < width; ++i)
        value |= uint64_t{bytes.at(offset + i)} << (8 * i);
    return value;
}

uint32_t ReadU32(const std::vector<uint8_t>& bytes, std::size_t offset) {
    return static_cast<uint32_t>(ReadLittleEndian(bytes, offset, 4));
}

// Where the first form keeps each field, with 32-bit and with 64-bit handles.
struct Layout {
    // Offsets and sizes are in bytes. The initialisers below fill these by position, so their
    // order here must not change.
    std::size_t size, handleBytes, hWnd, uID, uFlags, callback, hIcon, tip;
};
// The tip's 64 bytes end the form: 24 + 64 = 88 and 40 + 64 = 104. An 8-byte handle must start at
// a multiple of 8, which moves hWnd from 4 to 8 and hIcon from 28 to 32.
constexpr Layout kFirstForm = sizeof(void*) == 4 ? Layout{88, 4, 4, 8, 12, 16, 20, 24}
                                                 : Layout{104, 8, 8, 16, 20, 24, 32, 40};

TEST(TrayRecord, PutsEveryFieldAtItsOffsetInTheFirstForm) {
    // With 4-byte handles only the low half of a test value can survive the record, so the
    // expected value is cut the same way: 0x1122334455667788 becomes 0x55667788.
    const uint64_t mask = kFirstForm.handleBytes == 8 ? ~uint64_t{0} : 0xFFFFFFFFu;
    // The bytes within each number differ, so a field that is shifted, swapped with another or
    // stored in the wrong byte order cannot match by chance.
    const TrayData data{0x1122334455667788 & mask, 0x01020304, 0x090A0B0C,
                        0x8877665544332211 & mask, "Tip"};
    const std::vector<uint8_t> bytes = RecordBytes(data);

    // The size must hold before the rest runs, because the tip is cut out below with plain
    // iterator arithmetic that checks no bounds.
    ASSERT_EQ(bytes.size(), kFirstForm.size);
    EXPECT_EQ(ReadU32(bytes, 0), kFirstForm.size);
    EXPECT_EQ(ReadLittleEndian(bytes, kFirstForm.hWnd, kFirstForm.handleBytes), data.window);
    EXPECT_EQ(ReadU32(bytes, kFirstForm.uID), data.id);
    // NIF_MESSAGE | NIF_ICON | NIF_TIP: the callback message, the icon and the tip are valid.
    EXPECT_EQ(ReadU32(bytes, kFirstForm.uFlags), 7u);
    EXPECT_EQ(ReadU32(bytes, kFirstForm.callback), data.callbackMessage);
    EXPECT_EQ(ReadLittleEndian(bytes, kFirstForm.hIcon, kFirstForm.handleBytes), data.icon);
    // The tip fills its 64 bytes as 3 letters, a NUL and 60 spaces, so the rest of the field after
    // the NUL is blanks and not zeros.
    EXPECT_EQ(std::string(bytes.begin() + static_cast<std::ptrdiff_t>(kFirstForm.tip), bytes.end()),
              std::string("Tip") + '\0' + std::string(60, ' '));
}

TEST(TrayRecord, PadsBetweenFieldsWithZerosAndCutsALongTip) {
    // Handles, id and callback message are all ones and the tip is longer than its field, so none
    // of them adds a zero byte of its own to the count below.
    const TrayData data{~uint64_t{0}, 0xFFFFFFFF, 0xFFFFFFFF, ~uint64_t{0}, std::string(70, 'x')};
    const std::vector<uint8_t> bytes = RecordBytes(data);
    std::size_t zeros = 0;
    for (uint8_t b : bytes)
        zeros += b == 0;
    // The high bytes of cbSize (88 or 104) and of uFlags (7), the tip's NUL, and
    // with 64-bit handles the gaps after cbSize and after uCallbackMessage.
    EXPECT_EQ(zeros, 3u + 3u + 1u + (kFirstForm.handleBytes == 8 ? 8u : 0u));
    // Of the 70 letters 63 are kept, which leaves the last of the 64 bytes for the NUL.
    EXPECT_EQ(std::string(bytes.end() - 64, bytes.end()), std::string(63, 'x') + '\0');
}

constexpr char kHostClass[] = "ZelvaroTrayTestHost";

// How often a host window was asked to close: its quit question, answered No.
int closeRequests = 0;

// The icon object is found through the window's user data, which is null until TrayHost has
// attached it, so messages sent during creation pass it by. The icon sees a message first and its
// result is not used; default handling follows, except for WM_CLOSE.
LRESULT CALLBACK HostProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (auto* icon = reinterpret_cast<Win32Tray*>(GetWindowLongPtrA(window, GWLP_USERDATA)))
        icon->OnMainWindowMessage(window, message, wParam, lParam);
    if (message == WM_CLOSE) {
        ++closeRequests;
        // Returning without DefWindowProcA keeps the window alive, since the default answer to
        // WM_CLOSE is to destroy it.
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Handles whatever is queued for this thread's windows and returns once the queue is empty,
// without waiting. Tests call it after posting, so that the effects are there before they check
// them.
void PumpMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// Keeps the low 32 bits of a handle, to compare with a four-byte field of the record.
uint32_t Handle32(const void* handle) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(handle));
}

// A main window with the tray icon attached, talking to the given icon object.
class TrayHost {
public:
    // The order matters: the window must exist before Attach, and it is tied to the icon object
    // only afterwards, so HostProcedure forwards nothing to an icon that is not attached yet. The
    // window is created hidden and shown last.
    TrayHost(Win32Tray& icon, SettingsStore& settings) {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = HostProcedure;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = kHostClass;
        RegisterClassExA(&wc); // fails harmlessly when an earlier host registered it
        window = CreateWindowExA(0, kHostClass, "Zelvaro",
                                 WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 100, 100,
                                 300, 200, nullptr, nullptr, wc.hInstance, nullptr);
        // An icon from LoadIconA is shared and belongs to the system, so the host does not destroy
        // it.
        iconHandle = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
        icon.Attach(window, iconHandle, "Zelvaro", settings);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&icon));
        ShowWindow(window, SW_SHOWNORMAL);
        PumpMessages();
    }
    // Destroying the window still sends messages through HostProcedure to the icon object, so that
    // object must outlive the host. If a test has destroyed the window already, this call merely
    // fails.
    ~TrayHost() {
        DestroyWindow(window);
        PumpMessages();
    }

    // ShowWindow delivers its own messages before it returns; the pump then handles those that
    // were only posted.
    void Minimise() {
        ShowWindow(window, SW_MINIMIZE);
        PumpMessages();
    }

    HWND window = nullptr;
    HICON iconHandle = nullptr;
};

class TrayIconWin32 : public testing::Test {
protected:
    // Plays the shell's part: the callback message is WM_MOUSEMOVE (512), wParam carries the
    // icon's id 1 and lParam the mouse message that happened over the icon.
    void PostToTrayzor(uint32_t mouseMessage) {
        PostMessageA(icon.TrayzorWindow(), WM_MOUSEMOVE, 1, static_cast<LPARAM>(mouseMessage));
        PumpMessages();
    }

    // The order of these four members is needed. Each is built from those above it, and
    // destruction runs backwards, so the host's window goes while the icon, the settings and the
    // shell are still there to answer.
    test::FakeTrayIconHost shell;
    test::FakeSettingsStore settings;
    Win32Tray icon{shell};
    TrayHost host{icon, settings};
};

TEST_F(TrayIconWin32, AttachMakesAHiddenTrayzorAtTheTopLeftOfTheWindow) {
    HWND trayzor = icon.TrayzorWindow();
    ASSERT_NE(trayzor, nullptr);
    EXPECT_EQ(GetParent(trayzor), host.window);
    EXPECT_FALSE(IsWindowVisible(trayzor));

    RECT rect;
    GetWindowRect(trayzor, &rect);
    // GetWindowRect gives screen coordinates. Taking the rectangle as two points turns it into the
    // host's client coordinates, where the top left is 0, 0.
    MapWindowPoints(nullptr, host.window, reinterpret_cast<POINT*>(&rect), 2);
    HDC screen = GetDC(nullptr);
    // The expected side grows with the screen's resolution: at 96 dots per inch it is 375 * 96 /
    // 1440 = 25 pixels, at 120 it is 31.25, which MulDiv rounds to 31.
    const int side = MulDiv(375, GetDeviceCaps(screen, LOGPIXELSX), 1440);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.right - rect.left, side);
    EXPECT_EQ(rect.bottom - rect.top, side);
}

TEST_F(TrayIconWin32, MinimisingHandsTheShellTheRecordAndHidesTheWindow) {
    host.Minimise();

    // Exactly one call must have been made before calls[0] is read.
    ASSERT_EQ(shell.calls.size(), 1u);
    const std::vector<uint8_t> record = RecordBytes(shell.calls[0].data);
    EXPECT_EQ(shell.calls[0].operation, TrayOperation::Add);
    ASSERT_EQ(record.size(), NOTIFYICONDATAA_V1_SIZE);
    EXPECT_EQ(ReadU32(record, 0), NOTIFYICONDATAA_V1_SIZE);
    // These offsets belong to the 88-byte form with 4-byte handles. The longer form is checked
    // field by field in the TrayRecord tests.
    if (record.size() == 88) {
        EXPECT_EQ(ReadU32(record, 4), Handle32(icon.TrayzorWindow()));
        EXPECT_EQ(ReadU32(record, 8), 1u);
        EXPECT_EQ(ReadU32(record, 12), 7u);
        EXPECT_EQ(ReadU32(record, 16), 512u);
        EXPECT_EQ(ReadU32(record, 20), Handle32(host.iconHandle));
        // The name's 7 letters, the NUL and 56 spaces make up the 64 bytes of the tip.
        EXPECT_EQ(std::string(record.begin() + 24, record.end()),
                  std::string("Zelvaro") + '\0' + std::string(56, ' '));
    }
    EXPECT_FALSE(IsWindowVisible(host.window));
    EXPECT_TRUE(icon.InTray());
    EXPECT_EQ(settings.backups, 1);
}

TEST_F(TrayIconWin32, RefusedIconLeavesTheWindowMinimisedOnTheTaskbar) {
    // The fake shell now refuses the add. The window may be hidden only once an icon stands in for
    // it, or the user would have no way back to it.
    shell.present = false;
    host.Minimise();

    // A minimised window still counts as visible to Windows, so this together with IsIconic tells
    // the taskbar state from the hidden one.
    EXPECT_TRUE(IsWindowVisible(host.window));
    EXPECT_TRUE(IsIconic(host.window));
    EXPECT_FALSE(icon.InTray());
    // The backup is made on minimising even though the add was refused.
    EXPECT_EQ(settings.backups, 1);
}

TEST_F(TrayIconWin32, OnlyAPostedLeftDoubleClickRestoresTheWindow) {
    host.Minimise();
    // Moves, single clicks and a right double click; the right button's
    // release opens the menu instead.
    for (uint32_t ignored : {512u, 513u, 514u, 516u, 518u}) {
        SCOPED_TRACE(ignored);
        PostToTrayzor(ignored);
        EXPECT_FALSE(IsWindowVisible(host.window));
        EXPECT_TRUE(IsIconic(host.window));
        // The count stays at the one add from minimising: an ignored message causes no further
        // call to the shell.
        EXPECT_EQ(shell.calls.size(), 1u);
    }

    // 515 is WM_LBUTTONDBLCLK. The restore also takes the icon out of the shell, and the second
    // minimise below shows that the cycle can start again.
    PostToTrayzor(515);
    EXPECT_TRUE(IsWindowVisible(host.window));
    EXPECT_FALSE(IsIconic(host.window));
    EXPECT_TRUE(shell.icons.empty());
    EXPECT_EQ(shell.calls.back().operation, TrayOperation::Remove);
    EXPECT_FALSE(icon.InTray());

    host.Minimise();
    EXPECT_EQ(shell.icons.size(), 1u) << "minimising again adds the icon again";
}

TEST_F(TrayIconWin32, TheShellsCallbackAsTheRecordNamesItRestoresTheWindow) {
    // The shell answers a double click on the icon with the record's own
    // message, posted to the record's own window.
    host.Minimise();
    ASSERT_EQ(shell.calls.size(), 1u);
    const std::vector<uint8_t> record = RecordBytes(shell.calls[0].data);
    // The furthest field read below is four bytes at offset 16, so at least 20 bytes must be
    // there.
    ASSERT_GE(record.size(), 20u);
    const auto window = reinterpret_cast<HWND>(static_cast<UINT_PTR>(ReadU32(record, 4)));
    const UINT message = ReadU32(record, 16);
    // The first form passes the icon's id in wParam and the mouse message in lParam, so the id is
    // taken from the record as well.
    PostMessageA(window, message, ReadU32(record, 8), WM_MOUSEMOVE);
    PumpMessages();
    EXPECT_FALSE(IsWindowVisible(host.window)) << "a move over the icon restores nothing";
    PostMessageA(window, message, ReadU32(record, 8), WM_LBUTTONDBLCLK);
    PumpMessages();
    EXPECT_TRUE(IsWindowVisible(host.window));
    EXPECT_FALSE(icon.InTray());
}

TEST_F(TrayIconWin32, BroadcastTaskbarCreatedAddsTheIconAgain) {
    host.Minimise();
    shell.Restart();

    // A registered message has the same number for everyone who registers the same name. The
    // broadcast reaches top-level windows even while they are hidden, so the host in the tray gets
    // it and HostProcedure passes it on.
    PostMessageA(HWND_BROADCAST, RegisterWindowMessageA("TaskbarCreated"), 0, 0);
    PumpMessages();

    EXPECT_EQ(shell.icons.size(), 1u);
    EXPECT_EQ(shell.calls.back().operation, TrayOperation::Add);
    EXPECT_FALSE(IsWindowVisible(host.window));
}

TEST_F(TrayIconWin32, AnAddThatFailsIsTriedAgainFromTheTimer) {
    shell.present = false;
    host.Minimise();
    EXPECT_TRUE(IsWindowVisible(host.window));
    EXPECT_TRUE(IsIconic(host.window));
    // The shell comes back only after the first add has failed, and nothing tells the icon so;
    // just a later try can find out.
    shell.present = true;

    // The next try comes from Trayzor's timer, a few seconds on.
    const DWORD start = GetTickCount();
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFF00 to 0x00000100
    // is 512 ms. The limit of 30 seconds ends the loop if no try succeeds.
    while (!icon.InTray() && GetTickCount() - start < 30000) {
        // Sleeps until a message or timer is due, at most 100 ms, so that the loop does not spin
        // while it waits.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
        PumpMessages();
    }
    EXPECT_TRUE(icon.InTray());
    EXPECT_FALSE(IsWindowVisible(host.window));
    EXPECT_EQ(shell.icons.size(), 1u);
}

TEST_F(TrayIconWin32, DestroyingTheWindowInTheTrayRemovesTheIcon) {
    host.Minimise();
    // WM_DESTROY reaches the icon through HostProcedure while the window is hidden, so the icon
    // must be removed without a restore first.
    DestroyWindow(host.window);
    EXPECT_TRUE(shell.icons.empty());
}

// What the program asked of ChangeWindowMessageFilterEx.
struct FilterCall {
    HWND window;
    UINT message;
    DWORD action;
    bool noStatus;
};
// A plain function pointer carries no context, so the calls are gathered in a global that the test
// empties before use.
std::vector<FilterCall> filterCalls;

BOOL WINAPI RecordFilterCall(HWND window, UINT message, DWORD action, PCHANGEFILTERSTRUCT status) {
    filterCalls.push_back({window, message, action, status == nullptr});
    return TRUE;
}

TEST(TrayIconUipi, TheRebuildAndTheShowRequestMayComeFromTheShellsLowerIntegrity) {
    filterCalls.clear();
    // Only this one entry is replaced, and it must be in place before the host is made, because
    // attaching already uses it.
    User32Calls calls;
    calls.changeWindowMessageFilterEx = RecordFilterCall;
    test::FakeTrayIconHost shell;
    test::FakeSettingsStore settings;
    Win32Tray icon{shell, calls};
    TrayHost host{icon, settings};
    const UINT showRequest = RegisterWindowMessageA("ZelvaroTestShowRequest");
    icon.AcceptShowRequests(showRequest);

    // The order follows the steps above: attaching lets the rebuild message through, then
    // AcceptShowRequests lets its own through. Both must name the main window, since the
    // permission holds for one window and one message.
    ASSERT_EQ(filterCalls.size(), 2u);
    EXPECT_EQ(filterCalls[0].window, host.window);
    EXPECT_EQ(filterCalls[0].message, RegisterWindowMessageA("TaskbarCreated"));
    EXPECT_EQ(filterCalls[1].window, host.window);
    EXPECT_EQ(filterCalls[1].message, showRequest);
    for (const FilterCall& call : filterCalls) {
        EXPECT_EQ(call.action, static_cast<DWORD>(MSGFLT_ALLOW));
        EXPECT_TRUE(call.noStatus);
    }
}

TEST(TrayIconUipi, ASystemWithoutTheCallStillAttaches) {
    // ChangeWindowMessageFilterEx came with Windows 7. With no function given, attaching must go
    // on without it and the tray must still work.
    const User32Calls none;
    test::FakeTrayIconHost shell;
    test::FakeSettingsStore settings;
    Win32Tray icon{shell, none};
    TrayHost host{icon, settings};
    host.Minimise();
    EXPECT_TRUE(icon.InTray());
}

TEST_F(TrayIconWin32, AShowRequestBringsTheWindowBackFromTheTray) {
    const UINT showRequest = RegisterWindowMessageA("ZelvaroTestShowRequest");
    icon.AcceptShowRequests(showRequest);
    host.Minimise();
    ASSERT_TRUE(icon.InTray());

    // The request goes to the main window, not to Trayzor, and must work while that window is
    // hidden.
    PostMessageA(host.window, showRequest, 0, 0);
    PumpMessages();
    EXPECT_TRUE(IsWindowVisible(host.window));
    EXPECT_FALSE(IsIconic(host.window));
    EXPECT_TRUE(shell.icons.empty());
    EXPECT_FALSE(icon.InTray());
}

// The icon's menu as the program builds it, seen from a stand-in for
// TrackPopupMenu that plays the user: it notes the menu and chooses.
struct TrackedMenu {
    // The three lists run in step: the same index is the same item, in menu order.
    std::vector<std::string> texts;
    std::vector<UINT> commands;
    std::vector<bool> checked;
    UINT defaultCommand = 0;
    UINT flags = 0;
    HWND owner = nullptr;
};
std::vector<TrackedMenu> trackedMenus;
std::string choiceToMake; // the text of the item the user picks; none if empty

// Shows nothing and returns at once, where the real call would wait for the user. Like that call
// with TPM_RETURNCMD, it returns the chosen item's command, or 0 if nothing was picked.
BOOL WINAPI PlayTheUser(HMENU menu, UINT flags, int, int, int, HWND owner, const RECT*) {
    TrackedMenu seen;
    seen.flags = flags;
    seen.owner = owner;
    // FALSE asks for the default item's command and not its position, so that it can be compared
    // with the commands gathered below.
    seen.defaultCommand = GetMenuDefaultItem(menu, FALSE, 0);
    UINT chosen = 0;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[64] = {};
        GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        seen.texts.push_back(text);
        seen.commands.push_back(GetMenuItemID(menu, i));
        seen.checked.push_back(
            (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED) != 0);
        // The text is compared as stored in the menu, with its ampersand, so a test must pick
        // "&Quit" and not "Quit".
        if (choiceToMake == text) chosen = seen.commands.back();
    }
    trackedMenus.push_back(seen);
    return static_cast<BOOL>(chosen);
}

class TrayIconMenu : public testing::Test {
protected:
    TrayIconMenu() {
        trackedMenus.clear();
        choiceToMake.clear();
        closeRequests = 0;
    }

    // The right button's release on the icon, in the tray.
    void OpenTheMenu() {
        // The window must be out of the tray and trackedMenus empty on entry, because exactly one
        // menu is expected at the end.
        host.Minimise();
        ASSERT_TRUE(icon.InTray());
        PostMessageA(icon.TrayzorWindow(), WM_MOUSEMOVE, 1, WM_RBUTTONUP);
        PumpMessages();
        ASSERT_EQ(trackedMenus.size(), 1u);
    }

    test::FakeTrayIconHost shell;
    test::FakeSettingsStore settings;
    Win32Tray icon{shell, SystemUser32Calls(), PlayTheUser};
    TrayHost host{icon, settings};
};

TEST_F(TrayIconMenu, OffersRestoreInBoldThenQuitAndReturnsTheChoice) {
    OpenTheMenu();
    const TrackedMenu& seen = trackedMenus[0];
    EXPECT_EQ(seen.texts, (std::vector<std::string>{"&Restore", "&Accelerator", "&Dwell click",
                                                    "A&uto-click", "&Quit"}));
    ASSERT_EQ(seen.commands.size(), 5u);
    // A command of 0 could not be told from a menu closed without a choice.
    EXPECT_NE(seen.commands[0], 0u);
    EXPECT_EQ(seen.defaultCommand, seen.commands[0]) << "Restore is not the default item";
    // The choice comes back as the call's result rather than as a message.
    EXPECT_EQ(seen.flags & (TPM_RETURNCMD | TPM_NONOTIFY), UINT{TPM_RETURNCMD | TPM_NONOTIFY});
    EXPECT_EQ(seen.owner, host.window);
}

TEST_F(TrayIconMenu, EachChoiceIsCarriedOut) {
    struct Case {
        const char* pick;
        bool restores;
        int closeRequests; // the quit question, asked with the window in the tray
    };
    const Case cases[] = {{"&Restore", true, 0}, {"&Quit", false, 1}, {"", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pick);
        trackedMenus.clear();
        closeRequests = 0;
        choiceToMake = c.pick;
        OpenTheMenu();
        // Quit only sends the close request. HostProcedure counts it and refuses, so the window is
        // expected to stay in the tray.
        EXPECT_EQ(closeRequests, c.closeRequests);
        EXPECT_EQ(IsWindowVisible(host.window) != FALSE, c.restores);
        EXPECT_EQ(icon.InTray(), !c.restores);
        // Puts the window back on the screen and takes the icon out of the tray whatever the case
        // did, so that the next OpenTheMenu can minimise it afresh.
        ShowWindow(host.window, SW_RESTORE);
        PumpMessages();
        PostMessageA(icon.TrayzorWindow(), WM_MOUSEMOVE, 1, WM_LBUTTONDBLCLK);
        PumpMessages();
        ASSERT_FALSE(icon.InTray());
    }
}

// The option boxes as the test sets them; the menu's choice toggles one.
struct SetBoxes : TrayBoxes {
    // The box's number is used as the index, so it must lie between 0 and 2.
    bool Selected(TrayBox box) const override { return on[static_cast<int>(box)]; }
    void Click(TrayBox box) override { on[static_cast<int>(box)] = !on[static_cast<int>(box)]; }
    bool on[3] = {true, false, true};
};

TEST_F(TrayIconMenu, TheBoxesShowTheirCheckMarksAndAChoiceTogglesOne) {
    SetBoxes boxes;
    icon.UseBoxes(boxes);
    choiceToMake = "&Dwell click";
    OpenTheMenu();
    // The marks were noted while the menu was open, before the choice was carried out, so Dwell
    // click is still clear here although boxes.on[1] is already set.
    EXPECT_EQ(trackedMenus[0].checked, (std::vector<bool>{false, true, false, true, false}));
    EXPECT_TRUE(boxes.on[1]);
    // The window stays in the tray; the next menu shows the new mark.
    EXPECT_TRUE(icon.InTray());
    trackedMenus.clear();
    choiceToMake.clear();
    // Posted directly, since OpenTheMenu would minimise first and the window is already in the
    // tray.
    PostMessageA(icon.TrayzorWindow(), WM_MOUSEMOVE, 1, WM_RBUTTONUP);
    PumpMessages();
    ASSERT_EQ(trackedMenus.size(), 1u);
    EXPECT_EQ(trackedMenus[0].checked, (std::vector<bool>{false, true, true, true, false}));
}

TEST_F(TrayIconMenu, AnEmptyMessageFollowsTheMenuSoThatItClosesOnAClickElsewhere) {
    Win32TrayMenu menu(host.window, PlayTheUser);
    // Empties the queue first, so that the count below holds only what Show posts.
    PumpMessages();
    const TrayMenuItem items[] = {{TrayMenuChoice::Quit, "&Quit", false}};
    choiceToMake = "&Quit";
    EXPECT_EQ(menu.Show(items), TrayMenuChoice::Quit);

    int emptyMessages = 0;
    MSG msg;
    // The messages are taken out and counted but not dispatched. Windows asks for such an empty
    // message after a notification icon's menu; without it the menu may fail to close when the
    // user clicks elsewhere.
    while (PeekMessageA(&msg, host.window, 0, 0, PM_REMOVE))
        emptyMessages += msg.message == WM_NULL;
    EXPECT_EQ(emptyMessages, 1);
}

// The same steps against the platform's own notification area.
TEST(TrayIconRealShell, MinimiseAndDoubleClickRoundTrip) {
    test::FakeSettingsStore settings;
    Win32Tray icon;
    TrayHost host{icon, settings};

    host.Minimise();
    EXPECT_TRUE(icon.InTray()) << "the shell refused the icon";
    EXPECT_FALSE(IsWindowVisible(host.window));

    // The round trip uses the real shell to add and remove the icon, but the double click itself
    // is posted by the test.
    PostMessageA(icon.TrayzorWindow(), WM_MOUSEMOVE, 1, 515);
    PumpMessages();
    EXPECT_TRUE(IsWindowVisible(host.window));
    EXPECT_FALSE(IsIconic(host.window));
    EXPECT_FALSE(icon.InTray());
}

// An icon of the same window and number is already there when the program
// adds its own, as after an add whose answer came too late: the add fails,
// and the program takes that icon for its own.
TEST(TrayIconRealShell, AnIconAlreadyThereIsTakenForTheProgramsOwn) {
    test::FakeSettingsStore settings;
    Win32Tray icon;
    TrayHost host{icon, settings};
    NOTIFYICONDATAA first{};
    first.cbSize = NOTIFYICONDATAA_V1_SIZE;
    // The shell tells icons apart by window and id, so the same pair as the program's makes this
    // the very icon it will try to add.
    first.hWnd = icon.TrayzorWindow();
    first.uID = kTrayIconId;
    first.uFlags = NIF_ICON;
    first.hIcon = host.iconHandle;
    ASSERT_TRUE(Shell_NotifyIconA(NIM_ADD, &first)) << "the shell takes no icons";
    ASSERT_FALSE(Shell_NotifyIconA(NIM_ADD, &first)) << "the shell takes an icon twice";

    host.Minimise();
    EXPECT_TRUE(icon.InTray());
    EXPECT_FALSE(IsWindowVisible(host.window));

    PostMessageA(icon.TrayzorWindow(), WM_MOUSEMOVE, 1, 515);
    PumpMessages();
    EXPECT_TRUE(IsWindowVisible(host.window));
    EXPECT_FALSE(IsIconic(host.window));
    // Modifying succeeds only for an icon that exists, so the call serves as a probe: failure
    // means the icon is gone.
    EXPECT_FALSE(Shell_NotifyIconA(NIM_MODIFY, &first)) << "the icon outlived the restore";

    // Quitting with the window in the tray removes the icon.
    host.Minimise();
    ASSERT_TRUE(icon.InTray());
    // The message is handed over directly and both windows stay alive, so the probe sees the
    // program's own removal and not the shell dropping the icon of a dead window. The host's
    // destructor sends WM_DESTROY again later, which must do no harm.
    icon.OnMainWindowMessage(host.window, WM_DESTROY, 0, 0);
    EXPECT_FALSE(Shell_NotifyIconA(NIM_MODIFY, &first)) << "the icon outlived the program";
}

TEST(TrayIconRealShell, TakesTheRecordForEveryOperation) {
    Win32TrayIconHost shell;
    modTray tray{shell};
    // A plain hidden window is enough, as the shell needs only a valid handle to tie the icon to.
    HWND window = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 10, 10, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    HICON iconHandle = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));

    EXPECT_TRUE(tray.TrayAdd(reinterpret_cast<uintptr_t>(window),
                             reinterpret_cast<uintptr_t>(iconHandle), "Zelvaro", 512));
    EXPECT_FALSE(tray.TrayAdd(reinterpret_cast<uintptr_t>(window),
                              reinterpret_cast<uintptr_t>(iconHandle), "Zelvaro", 512))
        << "a second add of the same icon";
    // TrayModify and TrayRemove are given no window, so they rely on what the tray object kept
    // from the add; the refused second add must not have spoilt it.
    EXPECT_TRUE(tray.TrayModify(kTrayModifyTip, std::string("Zelvaro again")));
    EXPECT_TRUE(tray.TrayRemove());
    EXPECT_FALSE(tray.TrayRemove()) << "the icon is gone";
    DestroyWindow(window);
}

} // namespace
} // namespace zelvaro
