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

// MessageBox flags and answers used by the quit question (the Windows values).
inline constexpr uint32_t kMbYesNo = 0x0004;
inline constexpr uint32_t kMbIconWarning = 0x0030;
inline constexpr int32_t kIdYes = 6;

class MainWindowPlatform {
public:
    virtual ~MainWindowPlatform() = default;
    // True when another instance of the program is already running.
    virtual bool AnotherInstanceRunning() = 0;
    // A modal message box owned by the window; returns the button chosen.
    virtual int32_t ShowMessage(const std::string& text, uint32_t flags,
                                const std::string& title) = 0;
    virtual void OpenWebPage(const std::string& address) = 0;
    virtual ProgramInfo ReadProgramInfo() = 0;
    // The user's decimal and thousands separators.
    virtual NumberFormat LocaleNumberFormat() = 0;
};

} // namespace zelvaro
