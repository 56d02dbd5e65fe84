// What the tray needs from the main window: its state, hiding and showing it,
// and the handles and tip the icon record carries.
#pragma once

#include <cstdint>
#include <string>

namespace zelvaro {

class TrayWindow {
public:
    virtual ~TrayWindow() = default;
    virtual bool IsMinimised() const = 0;
    // Takes the window off the screen and the taskbar.
    virtual void Hide() = 0;
    virtual void SetNormal() = 0;
    virtual void Show() = 0;
    // Puts the hidden window back on the taskbar, still minimised.
    virtual void ShowMinimised() = 0;
    // Asks the window to close, as its close button does: the quit question.
    virtual void Close() = 0;
    // Puts the window in front of the others, with the keyboard.
    virtual void BringToFront() = 0;
};

// The values the icon record is filled with.
struct TrayIdentity {
    uint64_t trayzor = 0; // the window that receives the icon's messages
    uint64_t icon = 0;    // the main window's icon
    std::string tip;      // the product name
    // The message the shell sends to trayzor for the icon's mouse actions.
    uint32_t callbackMessage = 0;
};

} // namespace zelvaro
