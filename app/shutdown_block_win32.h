// The reason Windows shows on its "apps preventing shutdown" page for a
// program that holds up the end of the session, set for as long as one
// object lives.
#pragma once

#include <windows.h>

#include <string>

namespace zelvaro {

// The two user32 calls, looked up at run time: Windows before Vista has none.
struct ShutdownBlockCalls {
    BOOL(WINAPI* create)(HWND window, LPCWSTR reason) = nullptr;
    BOOL(WINAPI* destroy)(HWND window) = nullptr;
};

// This system's calls; either is null where it has none.
ShutdownBlockCalls SystemShutdownBlockCalls();

class ShutdownBlockReason {
public:
    ShutdownBlockReason(const ShutdownBlockCalls& calls, HWND window, const std::wstring& reason);
    // Removes the reason, if one was set.
    ~ShutdownBlockReason();
    ShutdownBlockReason(const ShutdownBlockReason&) = delete;
    ShutdownBlockReason& operator=(const ShutdownBlockReason&) = delete;

private:
    ShutdownBlockCalls calls_;
    HWND window_;
    bool set_ = false;
};

} // namespace zelvaro
