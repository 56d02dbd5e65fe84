// The width of an icon's images, read back from the icon itself; 0 for none.
#pragma once

#include <windows.h>

namespace zelvaro::test {

inline int IconWidth(HICON icon) {
    ICONINFO info{};
    if (icon == nullptr || !GetIconInfo(icon, &info)) return 0;
    BITMAP bm{};
    GetObjectA(info.hbmMask, sizeof bm, &bm);
    DeleteObject(info.hbmMask);
    if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
    return bm.bmWidth;
}

} // namespace zelvaro::test
