// What the main window's logic needs from the platform beyond its controls:
// the instance test, the quit question's message box, the shell, the
// program's version block and the user's number format.
#pragma once

#include <cstdint>
#include <string>

#include "support/numeric_text.h"

namespace zelvaro {

// The fields of the program's version block that the window shows.
struct ProgramInfo {
    std::string productName;
    // The maker's web address.
    std::string legalCopyright;
    int16_t major = 0;
    int16_t minor = 0;
    int16_t revision = 0;
};

// The kinds of message box the window shows: the quit question's Yes and No
// buttons with a warning icon.
enum class MessageStyle {
    YesNoWarning,
};

// The button that closed a message box; No also stands for a box that could
// not be shown or was closed some other way.
enum class MessageAnswer {
    Yes,
    No,
};

class MainWindowPlatform {
public:
    virtual ~MainWindowPlatform() = default;
    // True when another instance of the program is already running.
    virtual bool AnotherInstanceRunning() = 0;
    // A modal message box owned by the window; returns the button chosen.
    virtual MessageAnswer ShowMessage(const std::string& text, MessageStyle style,
                                      const std::string& title) = 0;
    virtual void OpenWebPage(const std::string& address) = 0;
    virtual ProgramInfo ReadProgramInfo() = 0;
    // The user's decimal and thousands separators.
    virtual NumberFormat LocaleNumberFormat() = 0;
    // Asks for timer ticks at 1 ms while a timer runs, and gives that request
    // back; the window makes at most one request at a time.
    virtual void RequestFineTimers() = 0;
    virtual void ReleaseFineTimers() = 0;
};

} // namespace zelvaro
