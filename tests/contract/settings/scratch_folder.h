// A fresh folder under the temporary folder for one test, removed afterwards,
// and small whole-file helpers for the tests that use it. Paths are UTF-8, as
// in the program.
#pragma once

#include "settings/utf8_path.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace zelvaro::test {

class ScratchFolder {
public:
    ScratchFolder() {
        std::random_device seed;
        std::filesystem::path base = std::filesystem::temp_directory_path();
        do {
            folder_ = base / ("zelvaro-test-" + std::to_string(seed()));
        } while (!std::filesystem::create_directory(folder_));
    }
    ~ScratchFolder() {
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string Folder() const { return Utf8FromPath(folder_); }
    // A path inside the folder; the name may hold subfolders.
    std::string Path(const std::string& name) const {
        return Utf8FromPath(folder_ / PathFromUtf8(name));
    }
    // Creates a subfolder and gives its path.
    std::string MakeFolder(const std::string& name) const {
        std::filesystem::create_directories(folder_ / PathFromUtf8(name));
        return Path(name);
    }

private:
    std::filesystem::path folder_;
};

inline bool FileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(PathFromUtf8(path), error);
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(PathFromUtf8(path), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(PathFromUtf8(path), std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Bytes of every value, the same on every run.
inline std::string Garbage(std::size_t size) {
    std::mt19937 random(20240601u);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random() & 0xFFu);
    return bytes;
}

} // namespace zelvaro::test
