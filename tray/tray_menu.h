// The icon's small menu: its items, and what the user chose from it.
#pragma once

#include <span>

namespace zelvaro {

enum class TrayMenuChoice {
    None, // closed without a choice (Escape, or a click elsewhere)
    Restore,
    Quit,
};

struct TrayMenuItem {
    TrayMenuChoice choice;
    const char* text; // '&' marks the access key
    bool isDefault;   // shown in bold: what the icon's own activation does too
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
