// The light-weight pieces the tab strip is drawn from: images, labels and one
// rectangle, each addressed by its name and its index in an array.
#pragma once

#include "support/colour.h"
#include "tabstrip/pixmap.h"
#include "tabstrip/text_measurer.h"

#include <cstdint>
#include <string>

namespace zelvaro {

// Names of the constituents; Control stands for the strip itself (the place
// the mouse reaches where no element takes it).
enum class Part : uint8_t {
    Control,
    imgBack,    // the band's background picture behind the tabs
    lblAllTabs, // the glyph at the band's right end that opens the list of all tabs
    Box,        // the frame around the page area below the band
    i1,         // a tab's left edge
    i2,         // a tab's body, stretched to fit its caption
    i3,         // a tab's right edge
    i4,         // a tab's close button
    l1,         // a tab's caption
    io1,        // the hover look's left edge, a hidden source picture
    io2,        // the hover look's body
    io3,        // the hover look's right edge
    ioc,        // the close button's picture under the mouse
    ioc2,       // the close button's picture at rest
};

struct ElementId {
    Part part = Part::Control;
    int16_t index = 0; // the array index; 0 for the single elements
    bool operator==(const ElementId&) const = default;
};

enum class ElementKind : uint8_t { Image, Label, Rectangle };

struct Element {
    ElementKind kind = ElementKind::Image;
    double left = 0; // twips, from the strip's top-left corner
    double top = 0;
    double width = 0;
    double height = 0;
    bool visible = false;

    // Images: unscaled pictures are drawn at their natural size from the
    // top-left corner and cut at the element's edges.
    PixmapPtr picture;
    bool stretch = false;

    // Labels size themselves to their text and draw it on a transparent
    // background, with "&" shown as itself.
    std::string caption;
    std::string tag;
    std::string tooltip;
    FontSpec font;
    uint32_t foreColor = 0;
    uint32_t backColor = kSystemColour + 15;
    bool centred = false;

    // The rectangle: a one-pixel border over an opaque fill.
    uint32_t borderColor = 0x808080;
    uint32_t fillColor = kSystemColour + 5;

    // Whether the mouse stops at this element when it is visible.
    bool TakesMouse() const { return kind != ElementKind::Rectangle; }
};

} // namespace zelvaro
