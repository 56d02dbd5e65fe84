#include "tray/mod_tray.h"

namespace zelvaro {

modTray::modTray(TrayShell& shell, TrayHandleWidth width) : shell_(shell), width_(width) {}

bool modTray::TrayAdd(uint64_t window, uint64_t icon, const std::string& tip,
                      uint32_t callbackMessage) {
    data_.cbSize = TrayRecordSize(width_);
    data_.hWnd = window;
    data_.uID = kTrayIconId;
    data_.uFlags = kTrayFlags;
    data_.uCallbackMessage = callbackMessage;
    data_.hIcon = icon;
    data_.szTip = TrayTipField(tip);
    filled_ = true;
    return Send(TrayOperation::Add);
}

bool modTray::TrayModify(uint32_t what, const TrayValue& value) {
    if (what == kTrayModifyTip) {
        // A number given as the tip shows as its decimal text.
        const std::string* text = std::get_if<std::string>(&value);
        data_.szTip = TrayTipField(text ? *text : std::to_string(std::get<uint64_t>(value)));
    } else if (what == kTrayModifyIcon) {
        // A text is no icon handle; the icon stays as it was.
        if (const uint64_t* icon = std::get_if<uint64_t>(&value)) data_.hIcon = *icon;
    }
    return Send(TrayOperation::Modify);
}

bool modTray::TrayRemove() {
    return Send(TrayOperation::Delete);
}

bool modTray::Send(TrayOperation operation) {
    // Before the first add the record names no window; the shell is not asked.
    if (!filled_) return false;
    const std::vector<uint8_t> bytes = TrayRecordBytes(data_, width_);
    return shell_.Shell_NotifyIconA(operation, bytes);
}

} // namespace zelvaro
