// What the user did to the notification icon, in the tray's own words; each
// platform's view says which of its events mean which.
#pragma once

namespace zelvaro {

enum class TrayActivation {
    Activate, // the icon's main action: the window comes back
    OpenMenu, // the icon's menu is asked for
};

} // namespace zelvaro
