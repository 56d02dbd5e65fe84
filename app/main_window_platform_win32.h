// The main window's platform needs met by Windows: a named mutex for the
// instance test, MessageBoxA, the shell, the version block and the locale.
#pragma once

#include <windows.h>

#include "app/main_window_platform.h"

namespace zelvaro {

// The mutex that marks a running instance, in the session's namespace.
inline constexpr const char* kInstanceMutexName = "Local\\Zelvaro-single-instance";

class Win32WindowPlatform : public MainWindowPlatform {
public:
    Win32WindowPlatform() = default;
    ~Win32WindowPlatform() override;
    Win32WindowPlatform(const Win32WindowPlatform&) = delete;
    Win32WindowPlatform& operator=(const Win32WindowPlatform&) = delete;

    // The window that owns the message box while it is shown.
    void SetOwner(HWND owner) { owner_ = owner; }

    bool AnotherInstanceRunning() override;
    int32_t ShowMessage(const std::string& text, uint32_t flags, const std::string& title) override;
    void OpenWebPage(const std::string& address) override;
    ProgramInfo ReadProgramInfo() override;
    NumberFormat LocaleNumberFormat() override;

private:
    HANDLE mutex_ = nullptr;
    HWND owner_ = nullptr;
};

} // namespace zelvaro
