// What the tray module needs from the notification area: add, change and
// remove one icon, described in the program's own terms.
#pragma once

#include <cstdint>
#include <string>

namespace zelvaro {

// The one icon, as the shell is told of it.
struct TrayData {
    uint64_t window = 0;          // receives the icon's mouse messages
    uint32_t id = 0;              // tells the program's icons apart
    uint32_t callbackMessage = 0; // the message the window receives for them
    uint64_t icon = 0;            // the picture's handle
    std::string tip;              // shown when the pointer rests on the icon
};

class TrayIconHost {
public:
    virtual ~TrayIconHost() = default;
    // Each is true when the notification area did what was asked.
    virtual bool Add(const TrayData& data) = 0;
    // Gives the icon of the same window and id the picture and tip of data.
    virtual bool Change(const TrayData& data) = 0;
    virtual bool Remove(const TrayData& data) = 0;
};

} // namespace zelvaro
