// The icon's small menu: its items, and what the user chose from it.
#pragma once

#include <span>

namespace zelvaro {

enum class TrayMenuChoice {
    None, // closed without a choice (Escape, or a click elsewhere)
    Restore,
    // The option boxes, each toggled as a click on it would.
    Accelerator,
    DwellClick,
    AutoClick,
    Quit,
};

struct TrayMenuItem {
    TrayMenuChoice choice;
    const char* text; // '&' marks the access key
    bool isDefault;   // shown in bold: what the icon's own activation does too
    bool checkable = false;
    bool checked = false; // the check mark beside a checkable item
};

using TrayMenuItems = std::span<const TrayMenuItem>;

// A menu the program opens itself and waits for.
class TrayMenu {
public:
    virtual ~TrayMenu() = default;
    // Opens the menu with these items at the pointer and waits until it closes.
    virtual TrayMenuChoice Show(TrayMenuItems items) = 0;
};

} // namespace zelvaro
