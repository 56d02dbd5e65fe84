#pragma once
// The portable part of the cursor routines; none of them is called by the
// program itself.

#include <cstdint>
#include <string>
#include <string_view>

namespace zelvaro {

// The text before its first NUL. A text without any NUL gives an empty text,
// unlike the settings store's trimming, which keeps such a text whole.
std::string CutAtNull(std::string_view text);

// Ignores its three arguments.
template <typename A, typename B, typename C>
constexpr std::int32_t AlwaysZero(const A&, const B&, const C&) {
    return 0;
}

} // namespace zelvaro
