#include "support/in_ide_win32.h"

#include <windows.h>

namespace zelvaro {

std::int16_t InIDE() {
    return IsDebuggerPresent() ? -1 : 0;
}

} // namespace zelvaro
