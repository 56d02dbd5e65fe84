// The quit question's box as Windows shows it, and the answers it gives back.
#include <gtest/gtest.h>

#include "window/main_window_platform_win32.h"

namespace zelvaro::test {
namespace {

// What the quit question's box holds as Windows made it, seen from a hook at
// its activation, and the key or button that then answers it.
struct SeenBox {
    bool yes = false, no = false, ok = false, cancel = false;
    UINT defaultButton = 0;
    bool warningIcon = false;
};

SeenBox seen;
UINT answerWith = 0; // a button id to press, or 0 for the Enter key
HHOOK hook = nullptr;
HWND shownBox = nullptr;

// Runs from the box's own message loop, once it has set itself up.
void CALLBACK LookAndAnswer(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    const HWND box = shownBox;
    seen.yes = GetDlgItem(box, IDYES) != nullptr;
    seen.no = GetDlgItem(box, IDNO) != nullptr;
    seen.ok = GetDlgItem(box, IDOK) != nullptr;
    seen.cancel = GetDlgItem(box, IDCANCEL) != nullptr;
    const HICON warning = LoadIconA(nullptr, IDI_WARNING);
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0)) == warning)
            seen.warningIcon = true;
        const LONG_PTR style = GetWindowLongPtrA(child, GWL_STYLE);
        if (IsWindowVisible(child) && (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            seen.defaultButton = static_cast<UINT>(GetDlgCtrlID(child));
    }
    if (answerWith == 0)
        PostMessageA(box, WM_KEYDOWN, VK_RETURN, 0);
    else
        PostMessageA(box, WM_COMMAND, MAKEWPARAM(answerWith, BN_CLICKED), 0);
}

LRESULT CALLBACK OnBoxActivated(int code, WPARAM wParam, LPARAM lParam) {
    char className[16] = {};
    const HWND window = reinterpret_cast<HWND>(wParam);
    if (code == HCBT_ACTIVATE && shownBox == nullptr &&
        GetClassNameA(window, className, sizeof className) > 0 &&
        lstrcmpA(className, "#32770") == 0) {
        shownBox = window;
        SetTimer(nullptr, 0, 100, LookAndAnswer);
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}

MessageAnswer AskWithHook(UINT answer) {
    seen = {};
    answerWith = answer;
    shownBox = nullptr;
    hook = SetWindowsHookExA(WH_CBT, OnBoxActivated, nullptr, GetCurrentThreadId());
    EXPECT_NE(hook, nullptr);
    Win32WindowPlatform platform;
    const MessageAnswer result = platform.ShowMessage("Are you sure you want to quit Zelvaro?",
                                                      MessageStyle::YesNoWarning, "Zelvaro");
    UnhookWindowsHookEx(hook);
    return result;
}

TEST(QuitQuestionNumbers, BoxHasYesAndNoWithAWarningIconAndYesAsDefault) {
    // Enter presses the default button.
    EXPECT_EQ(AskWithHook(0), MessageAnswer::Yes);
    EXPECT_TRUE(seen.yes);
    EXPECT_TRUE(seen.no);
    EXPECT_FALSE(seen.ok);
    EXPECT_FALSE(seen.cancel);
    EXPECT_EQ(seen.defaultButton, static_cast<UINT>(IDYES));
    EXPECT_TRUE(seen.warningIcon);
    EXPECT_EQ(AskWithHook(IDNO), MessageAnswer::No);
}

TEST(QuitQuestionNumbers, OnlyIdYesIsYes) {
    struct Case {
        int button;
        MessageAnswer answer;
    };
    // IDYES, IDNO, IDCANCEL, IDOK, and 0 for a box that could not be shown.
    const Case cases[] = {{6, MessageAnswer::Yes},
                          {7, MessageAnswer::No},
                          {2, MessageAnswer::No},
                          {1, MessageAnswer::No},
                          {0, MessageAnswer::No}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        EXPECT_EQ(AnswerOf(c.button), c.answer);
    }
}

} // namespace
} // namespace zelvaro::test
