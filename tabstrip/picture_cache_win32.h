// Device-independent bitmaps for the strip's pictures, made once per picture
// and owned here. Transparent pixels carry a key colour that painting leaves
// out.
#pragma once

#include "support/unique_handle_win32.h"
#include "tabstrip/pixmap.h"

#include <windows.h>

#include <vector>

namespace zelvaro {

inline constexpr COLORREF kTransparentKey = RGB(255, 0, 255);

class PictureCache {
public:
    struct Entry {
        PixmapPtr picture; // kept so that its address is not reused
        UniqueBitmap bitmap;
        bool transparent = false;
    };
    const Entry* Get(const PixmapPtr& picture);
    size_t Size() const { return entries_.size(); }

private:
    std::vector<Entry> entries_;
};

} // namespace zelvaro
