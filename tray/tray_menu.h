// The icon's small menu: what the user chose from it.
#pragma once

namespace zelvaro {

enum class TrayMenuChoice {
    None, // closed without a choice (Escape, or a click elsewhere)
    Restore,
    Quit,
};

class TrayMenu {
public:
    virtual ~TrayMenu() = default;
    // Opens the menu at the pointer and waits until it closes.
    virtual TrayMenuChoice Show() = 0;
};

} // namespace zelvaro
