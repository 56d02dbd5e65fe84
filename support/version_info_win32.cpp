#include "support/version_info_win32.h"

#include <cstring>
#include <vector>

#include <windows.h>

namespace zelvaro {
namespace {

// A writable copy of the version resource. The ANSI query converts the block's
// texts into room after the block, as the block the file version routines hand
// out has, so the copy is made with that room.
std::vector<char> LoadOwnVersionBlock() {
    const HMODULE self = GetModuleHandleA(nullptr);
    const HRSRC found = FindResourceA(self, MAKEINTRESOURCEA(VS_VERSION_INFO), RT_VERSION);
    if (found == nullptr) return {};
    const DWORD size = SizeofResource(self, found);
    const HGLOBAL loaded = LoadResource(self, found);
    const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (data == nullptr || size == 0) return {};
    std::vector<char> block(static_cast<std::size_t>(size) * 3, '\0');
    std::memcpy(block.data(), data, size);
    return block;
}

std::string QueryText(std::vector<char>& block, const char* path) {
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(block.data(), path, &value, &length) || value == nullptr || length == 0)
        return {};
    // The length may or may not count the closing NUL.
    const char* text = static_cast<const char*>(value);
    return std::string(text, strnlen(text, length));
}

// A text field in the first translation the block lists, or in US English
// with the Unicode code page when it lists none.
std::string QueryStringField(std::vector<char>& block, const char* name) {
    struct Translation {
        WORD language;
        WORD codePage;
    };
    Translation translation = {0x0409, 1200};
    void* value = nullptr;
    UINT length = 0;
    if (VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &value, &length) &&
        value != nullptr && length >= sizeof(Translation))
        std::memcpy(&translation, value, sizeof translation);
    // The system's own formatter: printf would bring a floating-point one
    // into the program. A name fits well within its 1024 characters.
    char path[96];
    static_cast<void>(wsprintfA(path, "\\StringFileInfo\\%04x%04x\\%s",
                                static_cast<unsigned>(translation.language),
                                static_cast<unsigned>(translation.codePage), name));
    return QueryText(block, path);
}

} // namespace

VersionInfo ReadOwnVersionInfo() {
    VersionInfo info;
    std::vector<char> block = LoadOwnVersionBlock();
    if (block.empty()) return info;
    void* value = nullptr;
    UINT length = 0;
    if (VerQueryValueA(block.data(), "\\", &value, &length) && value != nullptr &&
        length >= sizeof(VS_FIXEDFILEINFO)) {
        VS_FIXEDFILEINFO fixed;
        std::memcpy(&fixed, value, sizeof fixed);
        if (fixed.dwSignature == 0xFEEF04BD) {
            // The first, second and fourth of the four numbers, read as 16-bit.
            info.major = static_cast<std::int16_t>(HIWORD(fixed.dwFileVersionMS));
            info.minor = static_cast<std::int16_t>(LOWORD(fixed.dwFileVersionMS));
            info.revision = static_cast<std::int16_t>(LOWORD(fixed.dwFileVersionLS));
        }
    }
    info.productName = QueryStringField(block, "ProductName");
    info.legalCopyright = QueryStringField(block, "LegalCopyright");
    return info;
}

} // namespace zelvaro
