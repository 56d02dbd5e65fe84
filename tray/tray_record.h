// TrayData, the one notification-icon record, and its bytes in the shell's
// first and shortest NOTIFYICONDATAA form. The bytes are built here rather than
// by a compiler's struct layout so that they can be checked on any machine.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zelvaro {

// The width of the handles in the record: 32-bit Windows (the 88-byte form)
// or 64-bit Windows, where the same first form holds 64-bit handles.
enum class TrayHandleWidth { Bits32, Bits64 };

inline constexpr TrayHandleWidth kNativeTrayHandleWidth =
    sizeof(void*) == 8 ? TrayHandleWidth::Bits64 : TrayHandleWidth::Bits32;

inline constexpr std::size_t kTrayTipSize = 64;

// The one icon record, in the shell's first and shortest form.
struct TrayData {
    uint32_t cbSize = 0;
    uint64_t hWnd = 0;
    uint32_t uID = 0;
    uint32_t uFlags = 0;
    uint32_t uCallbackMessage = 0;
    uint64_t hIcon = 0;
    std::array<char, kTrayTipSize> szTip{};
};

// The record's size in the first form: 88 with 32-bit handles, 104 with 64-bit.
constexpr uint32_t TrayRecordSize(TrayHandleWidth width) {
    return width == TrayHandleWidth::Bits32 ? 88 : 104;
}

// The tip field: the text cut to 63 characters, one NUL, spaces to the end.
std::array<char, kTrayTipSize> TrayTipField(const std::string& text);

// The record's bytes, little-endian, with the alignment padding of its form.
// With 32-bit handles only the low 32 bits of hWnd and hIcon are kept.
std::vector<uint8_t> TrayRecordBytes(const TrayData& data, TrayHandleWidth width);

} // namespace zelvaro
