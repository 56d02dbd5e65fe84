// Gives a standard control an accessible name of its own. A dialog's
// controls take their names from the static text before them; this window's
// labels are painted, not windows, so screen readers would find none. The
// control answers WM_GETOBJECT with its standard accessible object wrapped
// in one that names it, for as long as the control lives.
#pragma once

#include <windows.h>

#include <string>

namespace zelvaro {

// False when the control could not be given the name (it then has none).
// A description, when not empty, replaces the standard one too.
bool SetAccessibleName(HWND control, const std::string& name, const std::string& description = {});

} // namespace zelvaro
