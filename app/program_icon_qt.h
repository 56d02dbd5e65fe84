// The program's window and tray icon on Linux.
#pragma once

#include <QIcon>

namespace zelvaro {

// The icon file's first image (16 by 16), built in as ready pixels: no image
// decoder, nor the plugins Qt would load for one, is needed at start.
QIcon ProgramIcon();

} // namespace zelvaro
