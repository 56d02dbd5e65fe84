#include "window/window_view_rules.h"

#include <cmath>

#include "support/colour.h"
#include "support/twips.h"

namespace zelvaro {

PixelRect ControlPixels(const ControlLayout& c, int dpi) {
    const int32_t left = TwipsToPixels(c.left, dpi);
    const int32_t top = TwipsToPixels(c.top, dpi);
    return {left, top, left + TwipsToPixels(c.width, dpi), top + TwipsToPixels(c.height, dpi)};
}

uint32_t RoleColour(ColourRole role) {
    // System colour numbers as the desktop's scheme numbers them.
    switch (role) {
    case ColourRole::ButtonFace:
        return kSystemColour + 15;
    case ColourRole::ButtonText:
        return kSystemColour + 18;
    case ColourRole::White:
        return 0x00FFFFFF;
    case ColourRole::LinkBlue:
        return 0x00FF0000;
    case ColourRole::Window:
        return kSystemColour + 5;
    case ColourRole::WindowText:
        return kSystemColour + 8;
    case ColourRole::HotLight:
        return kSystemColour + 26;
    }
    return kSystemColour + 18;
}

PixelRect VersionLabelPixels(const ControlLayout& c, int dpi, TextMeasurer& measurer,
                             std::string_view caption) {
    const TextSize size = measurer.Measure(caption, DesignedFont(c.looks.font));
    const int32_t left = TwipsToPixels(c.left, dpi);
    const int32_t top = TwipsToPixels(c.top, dpi);
    return {left, top, left + TwipsToPixels(size.width, dpi),
            top + TwipsToPixels(size.height, dpi)};
}

const SystemEventRule& RuleFor(SystemEvent event) {
    for (const SystemEventRule& rule : kSystemEventRules)
        if (rule.event == event) return rule;
    return kSystemEventRules.front();
}

} // namespace zelvaro
