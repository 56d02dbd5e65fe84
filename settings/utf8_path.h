// Paths are UTF-8 text inside the program; the standard library's paths take
// a plain narrow text in the system's code page on Windows, so every path
// crosses into and out of std::filesystem here.
#pragma once

#include <filesystem>
#include <string>

namespace zelvaro {

inline std::filesystem::path PathFromUtf8(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string Utf8FromPath(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

} // namespace zelvaro
