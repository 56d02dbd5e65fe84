#include "support/font_lines.h"

#include <cmath>

namespace zelvaro {

std::optional<LineMetrics> GdiLineMetrics(const FaceMetrics& face, int pixels) {
    if (face.unitsPerEm <= 0 || face.winAscent < 0 || face.winDescent < 0 ||
        face.winAscent + face.winDescent <= 0 || pixels <= 0)
        return std::nullopt;
    const auto scaled = [&](int units) {
        return static_cast<int>(std::lround(static_cast<double>(units) * pixels / face.unitsPerEm));
    };
    const int ascent = scaled(face.winAscent);
    return LineMetrics{ascent, ascent + scaled(face.winDescent)};
}

} // namespace zelvaro
