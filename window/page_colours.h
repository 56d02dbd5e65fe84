// The colours the pages are painted in. As designed they are white, with
// captions in the button-text colour and a blue link; in a dark scheme that
// text would be light on white. So while high contrast is on, or whenever
// the button-text colour stands out from white by less than 4.5 : 1 (the
// usual least contrast for text), the pages take the window colour, their
// texts the window-text colour and the link the system's link colour.
#pragma once

#include <cstdint>

#include "window/main_window_layout.h"

namespace zelvaro {

// The contrast ratio of two fixed colours (0x00BBGGRR), from 1 to 21: the
// lighter one's relative luminance plus 0.05 over the darker one's.
double ContrastRatio(uint32_t a, uint32_t b);

// True when the pages take the system's window colours; buttonText is the
// button-text colour as the system gives it (a fixed colour).
bool UseSystemPageColours(bool highContrast, uint32_t buttonText);

// The colour a page paints where the design says `designed`: the design's
// own unless system colours are in use.
ColourRole PageColour(ColourRole designed, bool systemColours);

} // namespace zelvaro
