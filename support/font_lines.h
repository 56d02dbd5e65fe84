// The lines of text that GDI makes of a TrueType face, worked out from the
// face's own tables, so that another platform's view steps wrapped lines and
// places baselines where the Windows one does.
#pragma once

#include <optional>

namespace zelvaro {

// A face's vertical metrics in font units: the em from its head table, the
// Windows ascent and descent from its OS/2 table.
struct FaceMetrics {
    int unitsPerEm = 0;
    int winAscent = 0;
    int winDescent = 0;
};

// In whole pixels: the first baseline lies `ascent` below the text's top,
// and each further line `height` below the one before.
struct LineMetrics {
    int ascent = 0;
    int height = 0;
    bool operator==(const LineMetrics&) const = default;
};

// The face at `pixels` pixels to the em: the Windows ascent and descent each
// scaled and rounded to whole pixels, as GDI's text metrics hold them; the
// line is their sum. None for metrics no face has.
std::optional<LineMetrics> GdiLineMetrics(const FaceMetrics& face, int pixels);

} // namespace zelvaro
