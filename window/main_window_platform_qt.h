// The main window's platform on Linux: the running-copy test through a lock
// and a local socket in the user's runtime folder (or, where its path is too
// long for a socket's address, an abstract socket whose peer is checked),
// the quit question as a QMessageBox, the web page through the desktop, the
// user's separators.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/command_line.h"
#include "app/local_socket_qt.h"
#include "window/main_window_platform.h"

class QWidget;

namespace zelvaro {

class QtWindowPlatform : public MainWindowPlatform {
public:
    // folder holds the lock and the socket; info is the program's own.
    QtWindowPlatform(std::string folder, ProgramInfo info);
    ~QtWindowPlatform() override;

    // The window the message boxes belong to.
    void SetOwner(QWidget* owner) { owner_ = owner; }
    // Raised in the first copy when a second one asks it to show its window.
    std::function<void()> showRequested;
    // Raised in the first copy for each other request a second start hands
    // over ("zelvaro --press-key", "zelvaro --dwell=toggle").
    std::function<void(const CommandLine&)> requested;

    // Hands the running copy whose socket is in folder one request (one of
    // RequestText's lines); false when no copy of this user's answers in
    // that many tries.
    static bool SendRequest(const std::string& folder, const std::string& request, int tries = 1);
    static constexpr const char* kShowRequest = "show\n";
    static constexpr const char* kPressF10Request = "press-f10\n";
    // What a second start hands over when it finds this copy's lock held;
    // the show unless told otherwise.
    void SetHandOver(std::string request) { handOver_ = std::move(request); }

    // Holds the lock, or, when another copy holds it, asks that copy to show
    // its window and answers true. A lock or socket that cannot be made is
    // said on standard error, and the program runs.
    bool AnotherInstanceRunning() override;
    // After AnotherInstanceRunning found another copy: whether it was shown.
    bool ShownRunningCopy() const { return shown_; }
    MessageAnswer ShowMessage(const std::string& text, MessageStyle style,
                              const std::string& title) override;
    void OpenWebPage(const std::string& address) override;
    ProgramInfo ReadProgramInfo() override { return info_; }
    NumberFormat LocaleNumberFormat() override;
    // Qt's precise timers need no finer system clock.
    void RequestFineTimers() override {}
    void ReleaseFineTimers() override {}

private:
    std::string folder_;
    ProgramInfo info_;
    QWidget* owner_ = nullptr;
    int lock_ = -1;
    bool shown_ = false;
    std::string handOver_ = kShowRequest;
    std::unique_ptr<LocalServer> server_;
};

} // namespace zelvaro
