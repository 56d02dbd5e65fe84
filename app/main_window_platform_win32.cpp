#include "app/main_window_platform_win32.h"

#include "support/number_format_win32.h"
#include "support/version_info_win32.h"
#include "support/web_page_win32.h"

namespace zelvaro {

Win32WindowPlatform::~Win32WindowPlatform() {
    if (mutex_ != nullptr) CloseHandle(mutex_);
}

bool Win32WindowPlatform::AnotherInstanceRunning() {
    // The mutex stays open for the whole run; the next start finds it.
    mutex_ = CreateMutexA(nullptr, FALSE, kInstanceMutexName);
    return mutex_ != nullptr && GetLastError() == ERROR_ALREADY_EXISTS;
}

int32_t Win32WindowPlatform::ShowMessage(const std::string& text, uint32_t flags,
                                         const std::string& title) {
    // A hidden owner would keep the question off the screen and the taskbar.
    const HWND owner = owner_ != nullptr && IsWindowVisible(owner_) ? owner_ : nullptr;
    return MessageBoxA(owner, text.c_str(), title.c_str(), flags);
}

void Win32WindowPlatform::OpenWebPage(const std::string& address) {
    zelvaro::OpenWebPage(address);
}

ProgramInfo Win32WindowPlatform::ReadProgramInfo() {
    const VersionInfo v = ReadOwnVersionInfo();
    return {v.productName, v.legalCopyright, v.major, v.minor, v.revision};
}

NumberFormat Win32WindowPlatform::LocaleNumberFormat() {
    return CurrentNumberFormat();
}

} // namespace zelvaro
