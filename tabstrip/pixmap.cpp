// The text form of a picture.
#include "tabstrip/pixmap.h"

#include <charconv>

namespace zelvaro {

std::string PixmapToText(const Pixmap& pixmap) {
    std::string text = std::to_string(pixmap.width) + "x" + std::to_string(pixmap.height) + ":";
    // Six upper-case hex digits a pixel, by hand: printf would bring its
    // whole floating-point formatter into the program.
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (uint32_t pixel : pixmap.pixels) {
        if (pixel == kTransparentPixel) {
            text += "------";
            continue;
        }
        for (int shift = 20; shift >= 0; shift -= 4)
            text += kDigits[(pixel >> shift) & 0xF];
    }
    return text;
}

PixmapPtr PixmapFromText(std::string_view text) {
    Pixmap p;
    const char* at = text.data();
    const char* end = text.data() + text.size();
    auto r = std::from_chars(at, end, p.width);
    if (r.ec != std::errc() || r.ptr == end || *r.ptr != 'x') return nullptr;
    r = std::from_chars(r.ptr + 1, end, p.height);
    if (r.ec != std::errc() || r.ptr == end || *r.ptr != ':') return nullptr;
    if (p.width <= 0 || p.height <= 0 || p.width > 4096 || p.height > 4096) return nullptr;
    const std::string_view digits(r.ptr + 1, static_cast<size_t>(end - r.ptr - 1));
    const size_t count = static_cast<size_t>(p.width) * static_cast<size_t>(p.height);
    if (digits.size() != count * 6) return nullptr;
    p.pixels.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const std::string_view one = digits.substr(i * 6, 6);
        if (one == "------") {
            p.pixels.push_back(kTransparentPixel);
            continue;
        }
        uint32_t value = 0;
        auto h = std::from_chars(one.data(), one.data() + 6, value, 16);
        if (h.ec != std::errc() || h.ptr != one.data() + 6) return nullptr;
        p.pixels.push_back(value);
    }
    return SharePixmap(std::move(p));
}

} // namespace zelvaro
