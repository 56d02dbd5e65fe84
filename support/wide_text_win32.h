// Text between the program's own encodings and the wide form of the system
// calls: paths are UTF-8 inside the program, other texts the ANSI code page.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zelvaro {

// The system's code page numbers for the two narrow encodings (CP_UTF8, CP_ACP).
inline constexpr uint32_t kUtf8CodePage = 65001;
inline constexpr uint32_t kAnsiCodePage = 0;

// Bytes that are no text of the code page become U+FFFD, as the system does.
std::wstring WideText(std::string_view text, uint32_t codePage = kUtf8CodePage);
std::string NarrowText(std::wstring_view text, uint32_t codePage = kUtf8CodePage);

} // namespace zelvaro
