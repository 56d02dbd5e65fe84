// A second start of the program asks the copy that runs already to show its
// window, so that a user who lost it in the notification area gets it back.
#pragma once

#include <windows.h>

#include <optional>

#include "app/command_line.h"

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

// What a request handed to the running copy came to.
enum class HandOver {
    Taken,   // the running copy took it (status 0)
    Refused, // a running copy was found but did not take it (status 1)
    NoCopy,  // no copy runs: this one is to do it itself
};

// The mark a request's WM_COPYDATA carries, and the longest text it may
// hold with its terminating NUL.
inline constexpr ULONG_PTR kRequestTag = 0x5A4C5251;
inline constexpr DWORD kLongestRequest = 32;

// Hands a request to the main window of another process of this program:
// the show as AskRunningCopyToShow does, any other as WM_COPYDATA holding
// RequestText's line as a short NUL-terminated text, whose answer says
// whether it was taken.
HandOver HandToRunningCopy(const CommandLine& request, const ShowRequestCalls& calls = {});
// The request a received WM_COPYDATA holds: only one with the mark, a size
// of at most kLongestRequest, one NUL and that at its end, and a text that
// is exactly one request. Nothing for anything else.
std::optional<CommandLine> ReadCopyData(const COPYDATASTRUCT* data);

} // namespace zelvaro
