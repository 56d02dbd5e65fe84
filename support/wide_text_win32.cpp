#include "support/wide_text_win32.h"

#include <windows.h>

namespace zelvaro {

std::wstring WideText(std::string_view text, uint32_t codePage) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
    if (length <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    wide.resize(static_cast<std::size_t>(
        MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), length)));
    return wide;
}

std::string NarrowText(std::wstring_view text, uint32_t codePage) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int length =
        WideCharToMultiByte(codePage, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return {};
    std::string narrow(static_cast<std::size_t>(length), '\0');
    narrow.resize(static_cast<std::size_t>(WideCharToMultiByte(
        codePage, 0, text.data(), size, narrow.data(), length, nullptr, nullptr)));
    return narrow;
}

} // namespace zelvaro
