#include "tray/tray_record.h"

#include <algorithm>

namespace zelvaro {

std::array<char, kTrayTipSize> TrayTipField(const std::string& text) {
    std::array<char, kTrayTipSize> field;
    field.fill(' ');
    const std::size_t length = std::min(text.size(), kTrayTipSize - 1);
    std::copy_n(text.begin(), length, field.begin());
    // The text ends at its first NUL, as the shell reads it.
    field[length] = '\0';
    return field;
}

} // namespace zelvaro
