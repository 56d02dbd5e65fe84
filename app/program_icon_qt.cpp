#include "app/program_icon_qt.h"

#include <QImage>
#include <QPixmap>

#include <cstdint>

namespace zelvaro {

namespace {

// Width, height, then the pixels as 0xAARRGGBB from the top row down
// (tools/icon_pixels.py).
constexpr uint32_t kIconPixels[] = {
#include "zelvaro_icon_pixels.inc"
};

} // namespace

QIcon ProgramIcon() {
    const int width = static_cast<int>(kIconPixels[0]);
    const int height = static_cast<int>(kIconPixels[1]);
    static_assert(sizeof kIconPixels / sizeof kIconPixels[0] > 2);
    // The words are the pixels as Qt's 32-bit format holds them; the image
    // only borrows them, and the pixmap makes its own copy.
    const QImage image(reinterpret_cast<const uchar*>(kIconPixels + 2), width, height,
                       width * static_cast<int>(sizeof(uint32_t)), QImage::Format_ARGB32);
    return QIcon(QPixmap::fromImage(image));
}

} // namespace zelvaro
