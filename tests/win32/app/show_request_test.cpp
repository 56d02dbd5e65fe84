// A second start asks the running copy to show itself: it finds that copy's
// main window, lets its process take the foreground and posts the request.
#include "app/show_request_win32.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/window_class_win32.h"

namespace zelvaro {
namespace {

std::vector<DWORD> allowedProcesses;
int showRequests = 0;
// The requests the running copy took, as their lines.
std::vector<std::string> taken;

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
    if (message == WM_COPYDATA) {
        const auto request = ReadCopyData(reinterpret_cast<const COPYDATASTRUCT*>(lParam));
        if (!request) return FALSE;
        taken.push_back(RequestText(*request));
        return TRUE;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

class ShowRequest : public testing::Test {
protected:
    ShowRequest() {
        allowedProcesses.clear();
        showRequests = 0;
        taken.clear();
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

// Each request other than the show reaches the running copy as its line,
// and the answer tells the second start that it was taken.
TEST_F(ShowRequest, RequestsTravelAsCopyDataAndTheAnswerSaysTheyWereTaken) {
    ASSERT_NE(window, nullptr);
    ShowRequestCalls calls;
    calls.currentProcessId = SomeOtherProcess;
    calls.allowSetForegroundWindow = RecordAllowSetForegroundWindow;
    EXPECT_EQ(HandToRunningCopy(ReadCommandLine({"--dwell=toggle"}), calls), HandOver::Taken);
    EXPECT_EQ(HandToRunningCopy(ReadCommandLine({"--press-key"}), calls), HandOver::Taken);
    EXPECT_EQ(HandToRunningCopy(ReadCommandLine({"--show"}), calls), HandOver::Taken);
    PumpMessages();
    EXPECT_EQ(taken, (std::vector<std::string>{"dwell=toggle\n", "press-f10\n"}));
    EXPECT_EQ(showRequests, 1);
}

TEST_F(ShowRequest, WithNoOtherCopyARequestFindsNoOne) {
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(HandToRunningCopy(ReadCommandLine({"--autoclick=on"})), HandOver::NoCopy);
    EXPECT_TRUE(taken.empty());
}

struct CopyDataCase {
    const char* name;
    ULONG_PTR tag;
    std::string bytes;
    DWORD size; // the size the message claims
    bool taken;
};

// Only the mark, a short size, one NUL at the end and a known line pass;
// a window of another program sending its own data, or a sender that lies
// about the size, changes nothing.
TEST(CopyData, OnlyAShortTerminatedKnownLineWithTheMarkIsARequest) {
    const std::string good("dwell=on\n", 10);
    const CopyDataCase cases[] = {
        {"good", kRequestTag, good, 10, true},
        {"no_newline", kRequestTag, std::string("dwell=on", 9), 9, true},
        {"other_mark", kRequestTag + 1, good, 10, false},
        {"no_mark", 0, good, 10, false},
        {"no_terminator", kRequestTag, "dwell=on\n", 9, false},
        {"size_short_by_one", kRequestTag, good, 9, false},
        {"nul_inside", kRequestTag, std::string("dwell\0on\n", 10), 10, false},
        {"size_zero", kRequestTag, good, 0, false},
        {"just_a_nul", kRequestTag, std::string(1, '\0'), 1, false},
        {"too_long", kRequestTag, std::string(40, 'a') + std::string(1, '\0'), 41, false},
        {"garbage", kRequestTag, std::string("\xff\xfe\x01\x02\0", 5), 5, false},
        {"unknown_line", kRequestTag, std::string("dwell=maybe\n", 13), 13, false},
        {"two_lines", kRequestTag, std::string("show\npress-f10\n", 16), 16, false},
    };
    for (const CopyDataCase& c : cases) {
        std::string bytes = c.bytes;
        COPYDATASTRUCT data{c.tag, c.size, bytes.data()};
        EXPECT_EQ(ReadCopyData(&data).has_value(), c.taken) << c.name;
    }
    COPYDATASTRUCT none{kRequestTag, 10, nullptr};
    EXPECT_FALSE(ReadCopyData(&none).has_value());
    EXPECT_FALSE(ReadCopyData(nullptr).has_value());
}

} // namespace
} // namespace zelvaro
