#include "window/main_window_platform_win32.h"

#include "app/show_request_win32.h"
#include "support/number_format_win32.h"
#include "support/version_info_win32.h"
#include "support/web_page_win32.h"

namespace zelvaro {

bool Win32WindowPlatform::AnotherInstanceRunning() {
    if (!AnotherCopyRuns(mutex_)) return false;
    // This copy ends; the one that runs shows its window instead, or does
    // what was asked of this one. A copy whose window is not made yet
    // cannot be reached.
    result_ = HandToRunningCopy(handOver_);
    if (result_ == HandOver::NoCopy) result_ = HandOver::Refused;
    return true;
}

UINT MessageBoxStyle(MessageStyle style) {
    switch (style) {
    case MessageStyle::YesNoWarning:
        return MB_YESNO | MB_ICONWARNING;
    }
    return MB_OK;
}

MessageAnswer AnswerOf(int button) {
    return button == IDYES ? MessageAnswer::Yes : MessageAnswer::No;
}

MessageAnswer Win32WindowPlatform::ShowMessage(const std::string& text, MessageStyle style,
                                               const std::string& title) {
    // A hidden owner would keep the question off the screen and the taskbar,
    // so a hidden window is not made the owner. It is disabled by hand
    // instead, as an owner would be, so that a window brought back from the
    // tray takes no input until the question is answered.
    const bool hidden = owner_ != nullptr && !IsWindowVisible(owner_);
    const HWND owner = hidden ? nullptr : owner_;
    const bool disabled = hidden && EnableWindow(owner_, FALSE) == FALSE;
    const int button = MessageBoxA(owner, text.c_str(), title.c_str(), MessageBoxStyle(style));
    // The window may have ended while the question was open.
    if (disabled && IsWindow(owner_)) static_cast<void>(EnableWindow(owner_, TRUE));
    return AnswerOf(button);
}

void Win32WindowPlatform::OpenWebPage(const std::string& address) {
    zelvaro::OpenWebPage(address);
}

ProgramInfo Win32WindowPlatform::ReadProgramInfo() {
    if (!info_) {
        const VersionInfo v = ReadOwnVersionInfo();
        info_ = ProgramInfo{v.productName, v.legalCopyright, v.major, v.minor, v.revision};
    }
    return *info_;
}

NumberFormat Win32WindowPlatform::LocaleNumberFormat() {
    return CurrentNumberFormat();
}

void Win32WindowPlatform::RequestFineTimers() {
    if (!fineTimers_) fineTimers_ = BeginFineTimerResolution(resolution_);
}

void Win32WindowPlatform::ReleaseFineTimers() {
    if (fineTimers_) static_cast<void>(EndFineTimerResolution(resolution_));
    fineTimers_ = false;
}

} // namespace zelvaro
