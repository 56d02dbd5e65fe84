#pragma once

#include "support/numeric_text.h"

namespace zelvaro {

// The decimal and thousands separators of the user's locale; the defaults of
// NumberFormat where the locale cannot be read.
NumberFormat CurrentNumberFormat();

} // namespace zelvaro
