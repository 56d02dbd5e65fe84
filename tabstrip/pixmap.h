// A small picture held in memory: 24-bit pixels, optionally with transparent
// ones. Pictures are shared between the elements that show them, the way an
// object reference is, and never change once made.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zelvaro {

// Pixels are 0xRRGGBB; kTransparentPixel marks a pixel that lets the
// background show through.
inline constexpr uint32_t kTransparentPixel = 0xFF000000u;

struct Pixmap {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels; // row by row, top row first

    uint32_t At(int32_t x, int32_t y) const {
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
    bool operator==(const Pixmap&) const = default;
};

using PixmapPtr = std::shared_ptr<const Pixmap>;

// A picture to share. Not make_shared: its control block looks its tag up
// through run-time type information, which the program is built without.
inline PixmapPtr SharePixmap(Pixmap pixmap) {
    return PixmapPtr(new Pixmap(std::move(pixmap)));
}

// A picture's natural size is measured at 15 twips per pixel, the size it was
// drawn for.
inline constexpr int32_t kTwipsPerPicturePixel = 15;

// Text form of a picture for the saved design properties: "WxH:" then one
// six-digit hex value (or "------" for a transparent pixel) per pixel.
std::string PixmapToText(const Pixmap& pixmap);
// Empty when the text is not a picture in that form.
PixmapPtr PixmapFromText(std::string_view text);

} // namespace zelvaro
