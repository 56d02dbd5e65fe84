// The tip field of the shell's notification-icon record, in its first and
// shortest form.
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace zelvaro {

inline constexpr std::size_t kTrayTipSize = 64;

// The tip field: the text cut to 63 characters, one NUL, spaces to the end.
std::array<char, kTrayTipSize> TrayTipField(const std::string& text);

} // namespace zelvaro
