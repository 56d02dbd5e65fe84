// The main window's platform needs met by Windows: a named mutex for the
// instance test, MessageBoxA, the shell, the version block and the locale.
#pragma once

#include <windows.h>

#include <optional>

#include "app/show_request_win32.h"
#include "app/single_instance_win32.h"
#include "engine/timers_win32.h"
#include "window/main_window_platform.h"

namespace zelvaro {

// MessageBoxA's style bits for a kind of box, and the answer a returned
// button id stands for.
UINT MessageBoxStyle(MessageStyle style);
MessageAnswer AnswerOf(int button);

class Win32WindowPlatform : public MainWindowPlatform {
public:
    // The timer resolution is asked for and given back through calls, the
    // system's unless a test counts them.
    explicit Win32WindowPlatform(
        const TimerResolutionCalls& resolution = SystemTimerResolutionCalls())
        : resolution_(resolution) {}

    // The window that owns the message box while it is shown.
    void SetOwner(HWND owner) { owner_ = owner; }

    // What a second start hands the running copy; the show unless told.
    void SetHandOver(const CommandLine& request) { handOver_ = request; }
    // After AnotherInstanceRunning found another copy: what came of it.
    HandOver HandOverResult() const { return result_; }
    bool AnotherInstanceRunning() override;
    MessageAnswer ShowMessage(const std::string& text, MessageStyle style,
                              const std::string& title) override;
    void OpenWebPage(const std::string& address) override;
    ProgramInfo ReadProgramInfo() override;
    NumberFormat LocaleNumberFormat() override;
    void RequestFineTimers() override;
    void ReleaseFineTimers() override;

private:
    TimerResolutionCalls resolution_;
    // A request the system refused is not given back.
    bool fineTimers_ = false;
    Win32InstanceMutex mutex_;
    HWND owner_ = nullptr;
    CommandLine handOver_;
    HandOver result_ = HandOver::NoCopy;
    // The version block is read once: the window's title and the About page both ask.
    std::optional<ProgramInfo> info_;
};

} // namespace zelvaro
