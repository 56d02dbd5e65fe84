#pragma once

#include <windows.h>

#include "support/numeric_text.h"

namespace zelvaro {

// The decimal and thousands separators of a locale, as characters of the
// ANSI code page that the program's texts are in; the defaults of
// NumberFormat where the locale cannot be read.
NumberFormat NumberFormatOf(LCID locale);

// The same for the user's locale, with the user's own settings.
NumberFormat CurrentNumberFormat();

} // namespace zelvaro
