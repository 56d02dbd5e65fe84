// Arbitrary bytes into the settings file reader and writer. The input is cut
// at its first three NULs into a section name, a key name and a default; the
// rest, NULs and all, is the file.
#include "settings/ini_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

std::string& FilePath() {
    static std::string path;
    return path;
}

std::string_view TakePart(std::string_view& in) {
    const std::size_t nul = in.find('\0');
    const std::string_view part = in.substr(0, nul);
    in.remove_prefix(nul == std::string_view::npos ? in.size() : nul + 1);
    return part;
}

void Require(bool holds) {
    if (!holds) __builtin_trap();
}

// A name or value that the file keeps as it is: nothing that starts a line,
// ends one or changes how a line reads, and no blanks or quotes at its ends.
bool Plain(std::string_view text, bool name) {
    constexpr std::string_view kBlanks = " \t\r\n\v\f";
    if (text.empty()) return !name;
    if (kBlanks.find(text.front()) != std::string_view::npos ||
        kBlanks.find(text.back()) != std::string_view::npos)
        return false;
    if (text.front() == '"' || text.front() == '\'') return false;
    for (char c : text) {
        if (c == '\r' || c == '\n' || c == '\0' || c == '[' || c == ']') return false;
        if (name && (c == '=' || c == ';')) return false;
    }
    return true;
}

std::string Read(const std::string& section, const std::string& key, const std::string& fallback,
                 std::size_t size) {
    std::vector<char> buffer(size, 'x');
    const std::uint32_t count = zelvaro::ReadIniString(section, key, fallback, buffer, FilePath());
    if (size == 0) {
        Require(count == 0);
        return {};
    }
    // Cut to fit, with its NUL.
    Require(count < size);
    Require(buffer[count] == '\0');
    return std::string(buffer.data(), count);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A file in memory where there is such a folder: every input writes it.
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::is_directory("/dev/shm", error)
                                             ? std::filesystem::path("/dev/shm")
                                             : std::filesystem::temp_directory_path();
    FilePath() = (folder / ("zelvaro-fuzz-" + std::to_string(getpid()) + ".ini")).string();
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove(FilePath(), ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view in(reinterpret_cast<const char*>(data), size);
    const std::string section(TakePart(in));
    const std::string key(TakePart(in));
    const std::string fallback(TakePart(in));
    {
        std::ofstream file(FilePath(), std::ios::binary | std::ios::trunc);
        file.write(in.data(), static_cast<std::streamsize>(in.size()));
    }

    // Every smaller buffer gets the front of what the largest one gets.
    const std::string whole = Read(section, key, fallback, size + 2);
    for (std::size_t cut : {0, 1, 2, 5, 255}) {
        const std::string part = Read(section, key, fallback, cut);
        Require(whole.compare(0, part.size(), part) == 0);
        Require(part.size() == std::min(whole.size(), cut == 0 ? 0 : cut - 1));
    }

    // A plain value written under plain names reads back as written.
    if (zelvaro::WriteIniString(section, key, fallback, FilePath()) && Plain(section, true) &&
        Plain(key, true) && Plain(fallback, false)) {
        Require(Read(section, key, "-", fallback.size() + 2) == fallback);
    }
    return 0;
}
