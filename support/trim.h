#pragma once

#include <string_view>

namespace zelvaro {

// The text without the characters of `blanks` at either end.
std::string_view TrimAny(std::string_view text, std::string_view blanks);

} // namespace zelvaro
