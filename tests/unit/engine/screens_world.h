// The nearest point of a set of screens, worked out the slow way, as an
// absolute cursor (or a compositor's pointer) is held to them.
#pragma once

#include "engine/relative_pointer.h"

#include <limits>
#include <vector>

namespace zelvaro::test {

inline Point NearestOnScreens(const std::vector<ScreenRect>& screens, int64_t x, int64_t y) {
    Point best;
    int64_t bestDistance = std::numeric_limits<int64_t>::max();
    for (const ScreenRect& s : screens) {
        const int64_t cx = x < s.x ? s.x : x >= s.x + s.width ? s.x + s.width - 1 : x;
        const int64_t cy = y < s.y ? s.y : y >= s.y + s.height ? s.y + s.height - 1 : y;
        const int64_t d = (cx - x) * (cx - x) + (cy - y) * (cy - y);
        if (d < bestDistance) {
            bestDistance = d;
            best = {static_cast<int32_t>(cx), static_cast<int32_t>(cy)};
        }
    }
    return best;
}

} // namespace zelvaro::test
