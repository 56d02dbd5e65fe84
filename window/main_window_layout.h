// Where the main window's controls stand, in twips, with their looks, their
// stacking order and their places in the focus order. Only data and the
// designed focus order; the Win32 side builds the window from it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "tabstrip/text_measurer.h"

namespace zelvaro {

enum class ControlName : uint8_t {
    TBPage,    // the page panels, one per tab
    Trayzor,   // the hidden window that takes the tray icon's messages
    Tb,        // the tab strip
    lblVER,    // the version label on the banner
    ScrACC,    // the acceleration percentage
    chkEnable, // the four option boxes
    Label1,    // the captions beside the percentage and the delay
    Label2,    // the pages' fixed texts and the web link
    lblChngPC, // the percentage as text
    txtAC,     // the dwell delay
    txtRadius, // the dwell radius
    chkMore,   // the More page's boxes: 0 the countdown ring, 1 the click bar
    lblNote,   // why the ring is not offered, where it is not
};

struct ControlRef {
    ControlName name;
    int16_t index = 0;
    bool operator==(const ControlRef&) const = default;
};

enum class ControlKind : uint8_t {
    PagePanel,
    TabStrip,
    Hidden,
    Label,
    CheckBox,
    ScrollBar,
    TextBox
};
enum class TextAlign : uint8_t { Left, Centre, Right };
enum class TextFont : uint8_t { Tahoma9, Verdana1125, Tahoma9Underlined };

// The colours the window draws in, named by what they are; the platform
// side resolves each one, the system's from the desktop's scheme.
enum class ColourRole : uint8_t {
    ButtonFace, // the system's button face
    ButtonText, // the system's button text
    White,      // fixed white
    LinkBlue,   // fixed blue
    Window,     // the system's window background
    WindowText, // the system's window text
    HotLight,   // the system's colour of links
};

// The window's own children have no page.
inline constexpr int8_t kOnWindow = -1;
// The pages, one per tab; the last one, "More", is made the first time it
// is shown, so that start-up costs what it cost with four.
inline constexpr int8_t kPageCount = 5;
inline constexpr int8_t kMorePage = 4;

// How a control's text is drawn.
struct TextLooks {
    ColourRole foreColor = ColourRole::ButtonText;
    // Transparent labels draw no background of their own.
    std::optional<ColourRole> backColor;
    TextAlign align = TextAlign::Left;
    TextFont font = TextFont::Tahoma9;
};

struct ControlLayout {
    ControlRef ref;
    ControlKind kind;
    int8_t page; // kOnWindow or the index of the TBPage holding the control
    int32_t left, top, width, height;
    int16_t tabIndex;
    // The caption as designed; empty where the program sets it.
    std::string_view caption = {};
    TextLooks looks = {};
};

// The face, size and style each of the layout's fonts is made with.
const FontSpec& DesignedFont(TextFont font);

// The client area, in twips.
inline constexpr int32_t kClientWidth = 5535;
inline constexpr int32_t kClientHeight = 5895;

// Every control, each container's ones in stacking order, topmost first.
const std::vector<ControlLayout>& MainWindowLayout();

// The row of a control; null for a control the table does not hold.
const ControlLayout* LayoutOf(ControlRef ref);

// True for the rows that are made only when their page is first shown: the
// More page's panel and its controls.
bool MadeOnFirstShow(const ControlLayout& c);

// The controls that take the focus, in the order Tab moves it.
std::vector<ControlRef> FocusOrder();

// The control of the focus order whose native view is `focus` (a window or a
// widget, as `viewOf` gives each control's); none when no control has it.
template <typename View, typename ViewOf>
std::optional<ControlRef> FocusedControlIn(View focus, ViewOf viewOf) {
    if (focus == nullptr) return std::nullopt;
    for (const ControlRef& ref : FocusOrder())
        if (viewOf(ref) == focus) return ref;
    return std::nullopt;
}

} // namespace zelvaro
