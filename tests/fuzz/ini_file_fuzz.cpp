// Arbitrary bytes into the settings file reader and writer. The input is cut
// at its first three NULs into a section name, a key name and a default; the
// rest, NULs and all, is the file.
#include "settings/ini_encoding.h"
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

std::string Read(const std::string& section, const std::string& key, const std::string& fallback) {
    const std::string value = zelvaro::ReadIniString(section, key, fallback, FilePath());
    // A value comes from one line of the file, or is the default.
    Require(value == fallback.substr(0, value.size()) || value.find('\n') == std::string::npos);
    return value;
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

    // Any text, UTF-8 or not, comes back from a UTF-16 file as it went in.
    const std::string text(in);
    Require(zelvaro::DecodeIni(zelvaro::EncodeIni({zelvaro::IniEncoding::Utf16, text})).text ==
            text);

    // Reading changes nothing: a second read gives the first one's value.
    const std::string first = Read(section, key, fallback);
    Require(Read(section, key, fallback) == first);

    // A plain value written under plain names reads back as written.
    if (zelvaro::WriteIniString(section, key, fallback, FilePath()) && Plain(section, true) &&
        Plain(key, true) && Plain(fallback, false)) {
        Require(Read(section, key, "-") == fallback);
    }
    return 0;
}
