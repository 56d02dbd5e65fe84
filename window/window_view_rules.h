// The rules every view of the main window follows, whatever draws it: where
// a layout row stands in pixels, the colour each role is drawn in, how large
// the version label is, and what each change of the system asks of the window.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "tabstrip/text_measurer.h"
#include "window/label_hits.h"
#include "window/main_window_layout.h"

namespace zelvaro {

// A row's rectangle in its container's pixels at a resolution. The left and
// top edges and the width and height are each rounded on their own, so every
// control of one size is drawn at one size wherever it stands.
PixelRect ControlPixels(const ControlLayout& c, int dpi);

// The colour a role is drawn in, as the models keep colours: a fixed
// 0x00BBGGRR or kSystemColour + a system colour number.
uint32_t RoleColour(ColourRole role);

// The version label takes the size of its caption, measured as the label
// draws it, from the row's top-left corner.
PixelRect VersionLabelPixels(const ControlLayout& c, int dpi, TextMeasurer& measurer,
                             std::string_view caption);

// The changes of the system a view passes on to the window.
enum class SystemEvent : uint8_t {
    LocaleChanged,  // the regional settings (the number separators among them)
    ColoursChanged, // the colour scheme, or high contrast turned on or off
    Resumed,        // the computer woke from sleep
};

// What the window does with each.
struct SystemEventRule {
    SystemEvent event;
    bool rereadsNumberFormat; // the delay is read again in the new notation
    bool rechecksPageColours; // the pages choose their colours anew
    bool resumesEngine;       // the engine starts its channels afresh
};

inline constexpr std::array<SystemEventRule, 3> kSystemEventRules{{
    {SystemEvent::LocaleChanged, true, false, false},
    {SystemEvent::ColoursChanged, false, true, false},
    {SystemEvent::Resumed, false, false, true},
}};

const SystemEventRule& RuleFor(SystemEvent event);

} // namespace zelvaro
