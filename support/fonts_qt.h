// The program's fonts on Linux. Tahoma and Verdana are rarely installed:
// Tahoma is Wine's free face of the same metrics where fonts-wine is there,
// Verdana is DejaVu Sans (drawn from the same Vera design, near its widths),
// Marlett Wine's one; sizes are in points at the window's resolution, so
// that a caption takes the pixels it takes on Windows.
#pragma once

#include <QFont>

#include <string_view>

namespace zelvaro {

// Loads the faces that ship outside fontconfig's folders (once per process).
void LoadProgramFonts();

// The installed family that stands in for a Windows face.
QString FamilyFor(std::string_view windowsFace);

// The font of that face and size at dpi, the size in whole pixels as GDI
// rounds it.
QFont ProgramFont(std::string_view windowsFace, double points, int dpi, bool bold = false,
                  bool underline = false);

} // namespace zelvaro
