#include "support/colour_qt.h"

#include <QApplication>
#include <QPalette>

#include "support/colour.h"

namespace zelvaro {

namespace {

QColor FromBgr(uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

} // namespace

QColor ResolveQtColour(uint32_t colour) {
    if ((colour & kSystemColour) == 0) return FromBgr(colour & 0xFFFFFF);
    const QPalette palette = QApplication::palette();
    switch (colour & 0xFF) {
    case 5: // the window (page) background
        return palette.color(QPalette::Base);
    case 7:  // window frame
    case 8:  // window text
    case 18: // button text
        return palette.color(QPalette::WindowText);
    case 15: // button face
        return palette.color(QPalette::Button);
    case 16: // button shadow
        return palette.color(QPalette::Mid);
    case 26: // hot-tracked items and links
        return palette.color(QPalette::Link);
    default:
        return FromBgr(0x808080);
    }
}

} // namespace zelvaro
