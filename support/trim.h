#pragma once

#include <string_view>

namespace zelvaro {

// The text without the characters of `blanks` at either end.
std::string_view TrimAny(std::string_view text, std::string_view blanks);

// Whether two names are the same letter for letter, without regard to ASCII
// case, as INI section and key names and design value names are matched.
bool SameNameIgnoringCase(std::string_view a, std::string_view b);

} // namespace zelvaro
