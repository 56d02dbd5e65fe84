// A second start of the program asks the copy that runs already to show its
// window, so that a user who lost it in the notification area gets it back.
#pragma once

#include <windows.h>

namespace zelvaro {

// The class of the program's main window, by which another copy finds it.
inline constexpr const char* kMainWindowClass = "ZelvaroMain";

// The system calls the request makes that decide who may take the
// foreground; a test puts stand-ins in their place.
struct ShowRequestCalls {
    DWORD(WINAPI* currentProcessId)() = GetCurrentProcessId;
    BOOL(WINAPI* allowSetForegroundWindow)(DWORD process) = AllowSetForegroundWindow;
};

// The registered message that asks a main window to show itself (0 if the
// system could register none).
UINT ShowRequestMessage();

// Finds the main window of another process of this program and asks it to
// show itself, letting that process take the foreground. False when there is
// none to ask.
bool AskRunningCopyToShow(const ShowRequestCalls& calls = {});

} // namespace zelvaro
