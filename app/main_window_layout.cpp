#include "app/main_window_layout.h"

#include <algorithm>

namespace zelvaro {

namespace {

using N = ControlName;
using K = ControlKind;

constexpr std::string_view kBanned = "Using this in online games will possibly get you banned.";

// The table is constant data; the vector below is a copy of it.
constexpr ControlLayout kAll[] = {
    // The window's own children.
    {{N::TBPage, 0}, K::PagePanel, kOnWindow, 240, 1560, 5055, 4095, "", 3},
    {{N::TBPage, 1}, K::PagePanel, kOnWindow, 240, 1560, 5055, 4095, "", 8},
    {{N::TBPage, 2}, K::PagePanel, kOnWindow, 240, 1560, 5055, 4095, "", 14},
    {{N::Trayzor, 0}, K::Hidden, kOnWindow, 0, 0, 375, 375, "", 0},
    {{N::Tb, 0}, K::TabStrip, kOnWindow, 120, 1080, 5295, 4695, "", 2},
    {{N::TBPage, 3}, K::PagePanel, kOnWindow, 240, 1560, 5055, 4095, "", 20},
    {{N::lblVER, 0},
     K::Label,
     kOnWindow,
     240,
     360,
     1005,
     270,
     "VERSION",
     1,
     kWhite,
     std::nullopt,
     TextAlign::Left,
     TextFont::Verdana1125},
    // The Accelerator page.
    {{N::ScrACC, 0}, K::ScrollBar, 0, 360, 600, 3135, 255, "", 5},
    {{N::chkEnable, 0},
     K::CheckBox,
     0,
     0,
     0,
     4935,
     255,
     "Virtually increase mouse sensitivity",
     4,
     kButtonText,
     kWhite},
    {{N::Label2, 6},
     K::Label,
     0,
     360,
     1680,
     4215,
     495,
     "Decrease the percentage if your cursor starts gliding out of control.",
     19},
    {{N::Label2, 3}, K::Label, 0, 360, 1080, 4215, 495, kBanned, 16},
    {{N::lblChngPC, 0},
     K::Label,
     0,
     3360,
     600,
     855,
     255,
     "0%",
     7,
     kButtonText,
     kWhite,
     TextAlign::Right},
    {{N::Label1, 0}, K::Label, 0, 360, 360, 2535, 255, "&By percentage:", 6, kButtonText, kWhite},
    // The Dwell click page.
    {{N::chkEnable, 1},
     K::CheckBox,
     1,
     0,
     0,
     4935,
     375,
     "Click left mouse button once when I stop moving the cursor",
     11,
     kButtonText,
     kWhite},
    {{N::txtAC, 0}, K::TextBox, 1, 1440, 570, 1335, 315, "750", 10},
    {{N::chkEnable, 2},
     K::CheckBox,
     1,
     360,
     1080,
     1575,
     255,
     "Double click",
     9,
     kButtonText,
     kWhite},
    {{N::Label2, 5}, K::Label, 1, 360, 1440, 4215, 495, kBanned, 18},
    {{N::Label1, 1}, K::Label, 1, 360, 600, 2415, 255, "&After:", 13, kButtonText, kWhite},
    {{N::Label1, 2},
     K::Label,
     1,
     1800,
     600,
     2415,
     255,
     "milliseconds",
     12,
     kButtonText,
     kWhite,
     TextAlign::Right},
    // The AutoClick page.
    {{N::chkEnable, 3},
     K::CheckBox,
     2,
     0,
     0,
     4935,
     255,
     "Auto-click the mouse left button when F10 is pressed",
     15,
     kButtonText,
     kWhite},
    {{N::Label2, 4}, K::Label, 2, 240, 480, 4215, 495, kBanned, 17},
    // The About page.
    {{N::Label2, 0},
     K::Label,
     3,
     360,
     240,
     4335,
     495,
     "Minimize this window to let the program work in the background.",
     23},
    {{N::Label2, 1},
     K::Label,
     3,
     360,
     840,
     4335,
     495,
     "Remember to check out other products at the web site below!",
     22},
    // Its caption is the maker's web address from the version block.
    {{N::Label2, 2},
     K::Label,
     3,
     360,
     1320,
     4335,
     255,
     "",
     21,
     kLinkBlue,
     std::nullopt,
     TextAlign::Centre,
     TextFont::Tahoma9Underlined},
};

bool TakesFocus(ControlKind kind) {
    return kind != K::Label && kind != K::Hidden;
}

std::vector<const ControlLayout*> ByTabIndex() {
    std::vector<const ControlLayout*> sorted;
    for (const ControlLayout& c : MainWindowLayout())
        sorted.push_back(&c);
    std::sort(sorted.begin(), sorted.end(), [](const ControlLayout* a, const ControlLayout* b) {
        return a->tabIndex < b->tabIndex;
    });
    return sorted;
}

} // namespace

const std::vector<ControlLayout>& MainWindowLayout() {
    static const std::vector<ControlLayout> layout(std::begin(kAll), std::end(kAll));
    return layout;
}

std::vector<ControlRef> FocusOrder() {
    std::vector<ControlRef> order;
    for (const ControlLayout* c : ByTabIndex())
        if (TakesFocus(c->kind)) order.push_back(c->ref);
    return order;
}

} // namespace zelvaro
