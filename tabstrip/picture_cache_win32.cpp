// Turning pictures into bitmaps the screen can show.
#include "tabstrip/picture_cache_win32.h"

#include <cstring>

namespace zelvaro {

namespace {

HBITMAP MakeBitmap(const Pixmap& p, bool& transparent) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = p.width;
    info.bmiHeader.biHeight = -p.height; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap || !bits) return bitmap;
    auto* out = static_cast<uint32_t*>(bits);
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
