#include "tabstrip/text_measurer_qt.h"

#include <QFontMetrics>

#include "support/fonts_qt.h"
#include "support/twips.h"

namespace zelvaro {

TextSize QtTextMeasurer::Measure(std::string_view text, const FontSpec& font) {
    const QFont qfont = ProgramFont(font.face, font.points, dpi_, font.bold);
    const QFontMetrics metrics(qfont);
    const QString caption = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // Whole pixels, as GDI measures them; an empty text is one line high.
    const int width = metrics.horizontalAdvance(caption);
    const int height = GdiLines(qfont).height;
    const double twipsPerPixel = TwipsPerPixel(dpi_);
    return {width * twipsPerPixel, height * twipsPerPixel};
}

} // namespace zelvaro
