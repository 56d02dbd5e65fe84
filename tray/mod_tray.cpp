#include "tray/mod_tray.h"

namespace zelvaro {

modTray::modTray(TrayIconHost& host) : host_(host) {}

bool modTray::TrayAdd(uint64_t window, uint64_t icon, const std::string& tip,
                      uint32_t callbackMessage) {
    data_.window = window;
    data_.id = kTrayIconId;
    data_.callbackMessage = callbackMessage;
    data_.icon = icon;
    data_.tip = tip;
    filled_ = true;
    return host_.Add(data_);
}

bool modTray::TrayModify(uint32_t what, const TrayValue& value) {
    // Before the first add the record names no window; the shell is not asked.
    if (!filled_) return false;
    if (what == kTrayModifyTip) {
        // A number given as the tip shows as its decimal text.
        const std::string* text = std::get_if<std::string>(&value);
        data_.tip = text ? *text : std::to_string(std::get<uint64_t>(value));
    } else if (what == kTrayModifyIcon) {
        // A text is no icon handle; the icon stays as it was.
        if (const uint64_t* icon = std::get_if<uint64_t>(&value)) data_.icon = *icon;
    }
    return host_.Change(data_);
}

bool modTray::TrayRemove() {
    return filled_ && host_.Remove(data_);
}

} // namespace zelvaro
