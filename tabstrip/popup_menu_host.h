// What the tab strip needs from the platform to show its list of all tabs.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zelvaro {

struct MenuItem {
    std::string caption;
    bool visible = false;
};

inline constexpr int16_t kMenuItemCount = 100;
using TabMenu = std::array<MenuItem, kMenuItemCount>;

class PopupMenuHost {
public:
    virtual ~PopupMenuHost() = default;
    // Shows the menu with its top-left corner at the given place (twips, in
    // the strip's coordinates) until the user chooses or dismisses it.
    // Returns the chosen item's index, or -1 when nothing was chosen.
    virtual int16_t PopupMenu(const TabMenu& items, double left, double top) = 0;
};

} // namespace zelvaro
