#pragma once

#include <cstdint>

namespace zelvaro {

// -1 while the program runs under a debugger, else 0. A native program has no
// development-environment mode, and an attached debugger is the nearest sign
// that it is being developed rather than used. Not called by the program.
std::int16_t InIDE();

} // namespace zelvaro
