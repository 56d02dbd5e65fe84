// Turning pictures into bitmaps the screen can show.
#include "tabstrip/picture_cache_win32.h"

#include <cstring>

#include "support/dib_win32.h"

namespace zelvaro {

namespace {

HBITMAP MakeBitmap(const Pixmap& p, bool& transparent) {
    uint32_t* out = nullptr;
    HBITMAP bitmap = CreateTopDownDib(p.width, p.height, out);
    if (!bitmap || !out) return bitmap;
    // 32-bit DIB pixels are laid out as 0x00RRGGBB, the form pictures use.
    const uint32_t key = 0xFF00FF;
    transparent = false;
    for (size_t i = 0; i < p.pixels.size(); ++i) {
        const bool clear = p.pixels[i] == kTransparentPixel;
        transparent = transparent || clear;
        out[i] = clear ? key : (p.pixels[i] & 0xFFFFFF);
    }
    GdiFlush();
    return bitmap;
}

} // namespace

const PictureCache::Entry* PictureCache::Get(const PixmapPtr& picture) {
    if (!picture || picture->width <= 0 || picture->height <= 0) return nullptr;
    for (const Entry& e : entries_)
        if (e.picture == picture) return &e;
    // Bitmaps of pictures that nothing shows any more go before a new one
    // comes, so a host that keeps changing pictures does not pile them up.
    std::erase_if(entries_, [](const Entry& e) { return e.picture.use_count() == 1; });
    Entry e;
    e.picture = picture;
    e.bitmap.reset(MakeBitmap(*picture, e.transparent));
    if (!e.bitmap) return nullptr;
    entries_.push_back(std::move(e));
    return &entries_.back();
}

} // namespace zelvaro
