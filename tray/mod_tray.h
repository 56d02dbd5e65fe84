// modTray: owns the icon record TrayData between calls and makes the three
// calls to the shell that add, change and remove the program's one icon.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "tray/tray_record.h"
#include "tray/tray_shell.h"

namespace zelvaro {

inline constexpr uint32_t kTrayIconId = 1;
// NIF_MESSAGE | NIF_ICON | NIF_TIP: the callback message, the icon and the tip are valid.
inline constexpr uint32_t kTrayFlags = 7;
// What TrayModify changes.
inline constexpr uint32_t kTrayModifyTip = 1;
inline constexpr uint32_t kTrayModifyIcon = 2;

// TrayModify's new value: a tip text or an icon handle.
using TrayValue = std::variant<std::string, uint64_t>;

class modTray {
public:
    explicit modTray(TrayShell& shell, TrayHandleWidth width = kNativeTrayHandleWidth);

    // Fills every field of the record and asks the shell to add the icon.
    bool TrayAdd(uint64_t window, uint64_t icon, const std::string& tip, uint32_t callbackMessage);
    // Changes the tip (what 1) or the icon (what 2) and sends the record as a change;
    // any other number changes no field.
    bool TrayModify(uint32_t what, const TrayValue& value);
    // Asks the shell to remove the icon the record names.
    bool TrayRemove();

    const TrayData& Data() const { return data_; }

private:
    bool Send(TrayOperation operation);

    TrayShell& shell_;
    TrayHandleWidth width_;
    TrayData data_;
    bool filled_ = false;
};

} // namespace zelvaro
