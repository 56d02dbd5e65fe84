/*
 * Describes the window as one constant table and answers questions about it. A row carries two
 * independent orders: its position among its container's rows is the stacking order, while its tab
 * number is the place in the focus order, so moving a row does not change how Tab walks. Positions
 * are relative to the container, in twips of 1/1440 inch; at 96 dots per inch 15 twips make a
 * pixel, so the client width of 5535 is 369 pixels. Lookups hand out pointers into a single copy
 * of the table that lives until the program ends.
 */
#include "window/main_window_layout.h"

#include <algorithm>

namespace zelvaro {

namespace {

using N = ControlName;
using K = ControlKind;

// Shared by the pages 0, 1 and 2, so a change of wording shows on all three.
constexpr std::string_view kBanned = "Using this in online games will possibly get you banned.";
// The captions of the first, second and fourth option boxes hold no "&", so no letter reaches
// them. Adding one is enough to give a box an access key, but the letter must be free among the
// labels and boxes of the same page, since the first match wins.
constexpr std::string_view kSensitivity = "Virtually increase mouse sensitivity";
constexpr std::string_view kGliding =
    "Decrease the percentage if your cursor starts gliding out of control.";
constexpr std::string_view kDwell = "Click left mouse button once when I stop moving the cursor";
constexpr std::string_view kF10 = "Auto-click the mouse left button when F10 is pressed";
constexpr std::string_view kMinimise =
    "Minimize this window to let the program work in the background.";
constexpr std::string_view kProducts =
    "Remember to check out other products at the web site below!";

// The looks that differ from button text on no background of its own.
using C = ColourRole;
// A back colour fills the label's whole rectangle, not just the area behind its text, so it can
// hide part of a label stacked below.
constexpr TextLooks kOnWhite{C::ButtonText, C::White};
// Right alignment keeps the text clear of overlaps: "&After:" spans 360 to 2775 and lies above
// "milliseconds", which spans 1800 to 4215, so the unit must end at the right edge to stay
// visible.
constexpr TextLooks kOnWhiteRight{C::ButtonText, C::White, TextAlign::Right};
constexpr TextLooks kVersion{C::White, std::nullopt, TextAlign::Left, TextFont::Verdana1125};
constexpr TextLooks kLink{C::LinkBlue, std::nullopt, TextAlign::Centre,
                          TextFont::Tahoma9Underlined};

// Each container's controls in stacking order, topmost first; `tab` is the
// place in the designed focus order. The vector below is a copy of it.
// clang-format off
constexpr ControlLayout kAll[] = {
//   control            kind          page       left   top width height tab  caption            looks
    // The window's own children.
    {{N::TBPage, 0},    K::PagePanel, kOnWindow,  240, 1560, 5055, 4095,   3},
    {{N::TBPage, 1},    K::PagePanel, kOnWindow,  240, 1560, 5055, 4095,   8},
    {{N::TBPage, 2},    K::PagePanel, kOnWindow,  240, 1560, 5055, 4095,  14},
    {{N::Trayzor, 0},   K::Hidden,    kOnWindow,    0,    0,  375,  375,   0},
    {{N::Tb, 0},        K::TabStrip,  kOnWindow,  120, 1080, 5295, 4695,   2},
    {{N::TBPage, 3},    K::PagePanel, kOnWindow,  240, 1560, 5055, 4095,  20},
    {{N::TBPage, 4},    K::PagePanel, kOnWindow,  240, 1560, 5055, 4095,  24},
    {{N::lblVER, 0},    K::Label,     kOnWindow,  240,  360, 1005,  270,   1, "VERSION",      kVersion},
    // The Accelerator page.
    {{N::ScrACC, 0},    K::ScrollBar, 0,          360,  600, 3135,  255,   5},
    {{N::chkEnable, 0}, K::CheckBox,  0,            0,    0, 4935,  255,   4, kSensitivity,   kOnWhite},
    {{N::Label2, 6},    K::Label,     0,          360, 1680, 4215,  495,  19, kGliding},
    {{N::Label2, 3},    K::Label,     0,          360, 1080, 4215,  495,  16, kBanned},
    {{N::lblChngPC, 0}, K::Label,     0,         3360,  600,  855,  255,   7, "0%",           kOnWhiteRight},
    {{N::Label1, 0},    K::Label,     0,          360,  360, 2535,  255,   6, "&By percentage:", kOnWhite},
    // The Dwell click page.
    {{N::chkEnable, 1}, K::CheckBox,  1,            0,    0, 4935,  375,  11, kDwell,         kOnWhite},
    {{N::txtAC, 0},     K::TextBox,   1,         1440,  570, 1335,  315,  10, "750"},
    {{N::chkEnable, 2}, K::CheckBox,  1,          360, 1080, 1575,  255,   9, "Double click", kOnWhite},
    {{N::Label2, 5},    K::Label,     1,          360, 1440, 4215,  495,  18, kBanned},
    {{N::Label1, 1},    K::Label,     1,          360,  600, 2415,  255,  13, "&After:",      kOnWhite},
    {{N::Label1, 2},    K::Label,     1,         1800,  600, 2415,  255,  12, "milliseconds", kOnWhiteRight},
    // The AutoClick page.
    {{N::chkEnable, 3}, K::CheckBox,  2,            0,    0, 4935,  255,  15, kF10,           kOnWhite},
    {{N::Label2, 4},    K::Label,     2,          240,  480, 4215,  495,  17, kBanned},
    // The About page; the link's caption is the maker's web address from the version block.
    {{N::Label2, 0},    K::Label,     3,          360,  240, 4335,  495,  23, kMinimise},
    {{N::Label2, 1},    K::Label,     3,          360,  840, 4335,  495,  22, kProducts},
    {{N::Label2, 2},    K::Label,     3,          360, 1320, 4335,  255,  21, "",             kLink},
    // The More page: the dwell click's options above, room below for more.
    {{N::txtRadius, 0}, K::TextBox,   4,         1440,  210, 1335,  315,  25, "0"},
    {{N::chkMore, 0},   K::CheckBox,  4,          360,  720, 4335,  255,  28, "Show a &countdown ring at the pointer", kOnWhite},
    {{N::chkMore, 1},   K::CheckBox,  4,          360, 1080, 4335,  255,  29, "Show the click &bar", kOnWhite},
    {{N::lblNote, 0},   K::Label,     4,          360, 1380, 4335,  255,  30, ""},
    {{N::Label1, 3},    K::Label,     4,          360,  240, 2415,  255,  26, "&Radius:",     kOnWhite},
    {{N::Label1, 4},    K::Label,     4,         1800,  240, 2415,  255,  27, "pixels",       kOnWhiteRight},
};
// clang-format on

bool TakesFocus(ControlKind kind) {
    // Page panels and the tab strip count as taking the focus too, so a walk stops at the front
    // panel before it reaches that page's controls.
    return kind != K::Label && kind != K::Hidden;
}

std::vector<const ControlLayout*> ByTabIndex() {
    std::vector<const ControlLayout*> sorted;
    for (const ControlLayout& c : MainWindowLayout())
        sorted.push_back(&c);
    // The sort is not stable, so tab numbers must stay distinct; two equal ones would come out in
    // an unspecified order. The numbers need not follow the places on the screen: on page 1 the
    // order is "Double click" (9), txtAC (10), then the dwell box (11), which stands at the top.
    std::sort(sorted.begin(), sorted.end(), [](const ControlLayout* a, const ControlLayout* b) {
        return a->tabIndex < b->tabIndex;
    });
    return sorted;
}

} // namespace

const std::vector<ControlLayout>& MainWindowLayout() {
    // Built once, at the first call, and never changed afterwards, which is what keeps the row
    // pointers given out by LayoutOf and ByTabIndex valid.
    static const std::vector<ControlLayout> layout(std::begin(kAll), std::end(kAll));
    return layout;
}

const ControlLayout* LayoutOf(ControlRef ref) {
    // The first match is returned, so a name and index pair must appear in one row only; a second
    // row with the same pair could not be found.
    for (const ControlLayout& c : MainWindowLayout())
        if (c.ref == ref) return &c;
    return nullptr;
}

bool MadeOnFirstShow(const ControlLayout& c) {
    // The More panel is itself a child of the window, so its page is kOnWindow and it needs a test
    // by reference beside the one for its controls.
    return c.page == kMorePage || c.ref == ControlRef{N::TBPage, kMorePage};
}

const FontSpec& DesignedFont(TextFont font) {
    // The entries stand in the order of TextFont's values, which index them; a new font needs its
    // entry at the matching place. At 96 dots per inch 9 points are 12 pixels and 11.25 points are
    // 15.
    static const FontSpec kFonts[] = {
        {.face = "Tahoma", .points = 9},
        {.face = "Verdana", .points = 11.25},
        {.face = "Tahoma", .points = 9, .underline = true},
    };
    return kFonts[static_cast<std::size_t>(font)];
}

std::vector<ControlRef> FocusOrder() {
    std::vector<ControlRef> order;
    // Covers all pages, those made later included: the list starts Tb (2), TBPage(0) (3),
    // chkEnable(0) (4), ScrACC (5), then jumps to TBPage(1) (8), as 6 and 7 are labels. Callers
    // that want one page's walk use the overload that takes the front page.
    for (const ControlLayout* c : ByTabIndex())
        if (TakesFocus(c->kind)) order.push_back(c->ref);
    return order;
}

} // namespace zelvaro
