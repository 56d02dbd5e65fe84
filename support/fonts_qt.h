// The program's fonts on Linux. Tahoma and Verdana are rarely installed:
// Tahoma is Wine's free face of the same metrics where fonts-wine is there,
// Verdana is DejaVu Sans (drawn from the same Vera design, near its widths),
// Marlett Wine's one; sizes are in points at the window's resolution, so
// that a caption takes the pixels it takes on Windows.
#pragma once

#include <QFont>
#include <QRect>

#include <string_view>

#include "support/font_lines.h"

class QPainter;

namespace zelvaro {

// Loads the faces that ship outside fontconfig's folders (once per process).
void LoadProgramFonts();

// The installed family that stands in for a Windows face.
QString FamilyFor(std::string_view windowsFace);

// The font of that face and size at dpi, the size in whole pixels as GDI
// rounds it.
QFont ProgramFont(std::string_view windowsFace, double points, int dpi, bool bold = false,
                  bool underline = false);

// True for a bold font whose face has strokes no thicker than its regular
// face's (as the free Tahoma's bold has): GDI thickens such a face itself.
bool IsThinBold(const QFont& bold);

// The font's lines as GDI makes them, from its face's tables; Qt's own
// metrics where the face has none.
LineMetrics GdiLines(const QFont& font);

// Text laid out as GDI's DrawText does it: broken at word boundaries to the
// box's width when `wrap`, lines stepped by GdiLines, the first baseline its
// ascent below the top (or the block centred in the box's height), each line
// aligned by `horizontal`; with `mnemonic`, "&" underlines the next
// character and "&&" is "&".
struct GdiText {
    Qt::Alignment horizontal = Qt::AlignLeft;
    bool wrap = true;
    bool centreVertically = false;
    bool mnemonic = true;
};
// Where the text's lines stand, united; drawn with the painter's font and pen.
QRect GdiTextRect(const QFont& font, const QRect& box, const QString& caption, GdiText how);
QRect DrawGdiText(QPainter& painter, const QRect& box, const QString& caption, GdiText how);

} // namespace zelvaro
