// The skin pictures of the tab strip, generated from their description.
#pragma once

#include "tabstrip/pixmap.h"

namespace zelvaro::skins {

PixmapPtr NormalLeftEdge();    // 2 x 22
PixmapPtr NormalRightEdge();   // 2 x 22, the left edge mirrored
PixmapPtr NormalMiddle();      // 1 x 20
PixmapPtr HoverLeftEdge();     // 2 x 20
PixmapPtr HoverRightEdge();    // 2 x 20, the hover left edge mirrored
PixmapPtr HoverMiddle();       // 1 x 20
PixmapPtr NormalCloseButton(); // 14 x 14, opaque
PixmapPtr HoverCloseButton();  // 14 x 14, transparent corners

} // namespace zelvaro::skins
