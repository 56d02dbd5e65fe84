// A second start asks the running copy to show itself: it finds that copy's
// main window, lets its process take the foreground and posts the request.
#include "app/show_request_win32.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/window_class_win32.h"

namespace zelvaro {
namespace {

std::vector<DWORD> allowedProcesses;
int showRequests = 0;

BOOL WINAPI RecordAllowSetForegroundWindow(DWORD process) {
    allowedProcesses.push_back(process);
    return TRUE;
}

// This process, seen from a copy started after it.
DWORD WINAPI SomeOtherProcess() {
    return GetCurrentProcessId() + 4;
}

LRESULT CALLBACK RunningCopyProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != 0 && message == ShowRequestMessage()) ++showRequests;
    return DefWindowProcA(window, message, wParam, lParam);
}

class ShowRequest : public testing::Test {
protected:
    ShowRequest() {
        allowedProcesses.clear();
        showRequests = 0;
        // Each test runs in a process of its own, where the class is this one.
        if (RegisterWindowClass({kMainWindowClass, RunningCopyProcedure}))
            window = CreateWindowExA(0, kMainWindowClass, "Zelvaro", WS_OVERLAPPEDWINDOW, 0, 0, 100,
                                     100, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    }
    ~ShowRequest() override {
        if (window != nullptr) DestroyWindow(window);
    }

    static void PumpMessages() {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }

    HWND window = nullptr;
};

TEST_F(ShowRequest, LetsTheRunningCopyTakeTheForegroundThenAsksItToShow) {
    ASSERT_NE(window, nullptr);
    ShowRequestCalls calls;
    calls.currentProcessId = SomeOtherProcess;
    calls.allowSetForegroundWindow = RecordAllowSetForegroundWindow;

    EXPECT_TRUE(AskRunningCopyToShow(calls));
    // Windows lets a process that was not given the foreground only flash
    // its taskbar button.
    EXPECT_EQ(allowedProcesses, std::vector<DWORD>{GetCurrentProcessId()});
    PumpMessages();
    EXPECT_EQ(showRequests, 1);
}

TEST_F(ShowRequest, PassesOverTheWindowOfItsOwnProcess) {
    ASSERT_NE(window, nullptr);
    ShowRequestCalls calls;
    calls.allowSetForegroundWindow = RecordAllowSetForegroundWindow;

    EXPECT_FALSE(AskRunningCopyToShow(calls));
    EXPECT_TRUE(allowedProcesses.empty());
    PumpMessages();
    EXPECT_EQ(showRequests, 0);
}

} // namespace
} // namespace zelvaro
