// modTray: owns the icon record TrayData between calls and makes the three
// calls to the notification area that add, change and remove the program's one icon.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "tray/tray_icon_host.h"

namespace zelvaro {

inline constexpr uint32_t kTrayIconId = 1;
// What TrayModify changes.
inline constexpr uint32_t kTrayModifyTip = 1;
inline constexpr uint32_t kTrayModifyIcon = 2;

// TrayModify's new value: a tip text or an icon handle.
using TrayValue = std::variant<std::string, uint64_t>;

class modTray {
public:
    // The host must outlive the module.
    explicit modTray(TrayIconHost& host);

    // Fills every field of the record and asks the shell to add the icon.
    bool TrayAdd(uint64_t window, uint64_t icon, const std::string& tip, uint32_t callbackMessage);
    // Changes the tip (what 1) or the icon (what 2) and sends the record as a change;
    // any other number changes no field.
    bool TrayModify(uint32_t what, const TrayValue& value);
    // Asks the shell to remove the icon the record names.
    bool TrayRemove();

    const TrayData& Data() const { return data_; }

private:
    TrayIconHost& host_;
    TrayData data_;
    bool filled_ = false;
};

} // namespace zelvaro
