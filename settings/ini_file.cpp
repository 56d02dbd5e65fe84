#include "settings/ini_file.h"

#include "settings/ini_encoding.h"
#include "settings/utf8_path.h"
#include "support/trim.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

namespace zelvaro {

namespace {

// The carriage return counts as a blank because split lines keep theirs; without it, names and
// values from CR LF files would end in one.
constexpr std::string_view kBlanks = " \t\r\n\v\f";

std::string_view Trim(std::string_view text) {
    return TrimAny(text, kBlanks);
}

// The name of a section line, or nothing for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    line.remove_prefix(1);
    // The last bracket closes the name, so "[a]b]" names "a]b" and text after it is ignored.
    // Without a closing bracket the rest of the line is the name.
    std::size_t close = line.rfind(']');
    return Trim(close == std::string_view::npos ? line : line.substr(0, close));
}

// Both views point into the parsed line, so they must not outlive it or a change to it.
struct KeyLine {
    std::string_view name;
    std::string_view value;
};

// A line of the form key=value; a line without an equals sign holds no value.
std::optional<KeyLine> ParseKey(std::string_view line) {
    // The first equals sign splits the line: "a=b=c" gives the name "a" and the value "b=c". A
    // header such as "[a=b]" is refused.
    std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || SectionName(line)) return std::nullopt;
    return KeyLine{Trim(line.substr(0, equals)), Trim(line.substr(equals + 1))};
}

// The file's lines without their line feeds (a CR before one stays part of the
// line), and whether the last line ended with one.
struct Lines {
    std::vector<std::string> lines;
    bool endsWithNewline = true;
};

#ifdef _WIN32
std::optional<std::string> ReadWhole(const std::string& path) {
    std::ifstream in(PathFromUtf8(path), std::ios::binary);
    if (!in) return std::nullopt;
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return content;
}
#else
// Through C's stdio here: the first C++ file stream sets up the standard
// library's locale, which costs the Linux program more memory at start than
// everything else its settings take. Opened close-on-exec ("e").
std::optional<std::string> ReadWhole(const std::string& path) {
    std::FILE* in = std::fopen(path.c_str(), "rbe");
    if (in == nullptr) return std::nullopt;
    std::string content;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0)
        content.append(buffer, n);
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed) return std::nullopt;
    return content;
}
#endif

// "a\nb\n" and "a\nb" both give two lines; only the flag tells them apart. Empty content gives no
// lines and leaves the flag true.
Lines SplitLines(const std::string& content) {
    Lines result;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos) {
            result.lines.push_back(content.substr(start));
            result.endsWithNewline = false;
            break;
        }
        result.lines.push_back(content.substr(start, end - start));
        start = end + 1;
    }
    return result;
}

// Where a section's lines are: its header line and the line after its last.
struct SectionSpan {
    std::size_t header;
    std::size_t end;
};

std::optional<SectionSpan> FindSection(const std::vector<std::string>& lines,
                                       std::string_view section) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::optional<std::string_view> name = SectionName(lines[i]);
        // The first matching section wins, so keys under a later header of the same name are not
        // seen.
        if (!name || !SameNameIgnoringCase(*name, section)) continue;
        std::size_t end = i + 1;
        while (end < lines.size() && !SectionName(lines[end]))
            ++end;
        return SectionSpan{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> FindKey(const std::vector<std::string>& lines, SectionSpan span,
                                   std::string_view key) {
    for (std::size_t i = span.header + 1; i < span.end; ++i) {
        std::optional<KeyLine> line = ParseKey(lines[i]);
        if (line && SameNameIgnoringCase(line->name, key)) return i;
    }
    return std::nullopt;
}

std::string_view Unquote(std::string_view value) {
    // The size check keeps a lone quote from counting as a pair. Blanks inside the quotes survive,
    // since trimming came earlier.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// The lines as the file's bytes, in the file's encoding.
std::string Joined(IniEncoding encoding, const Lines& content) {
    IniText file{encoding, {}};
    for (std::size_t i = 0; i < content.lines.size(); ++i) {
        file.text += content.lines[i];
        if (i + 1 < content.lines.size() || content.endsWithNewline) file.text += '\n';
    }
    return EncodeIni(file);
}

#ifdef _WIN32
bool WriteWhole(const std::string& path, const std::string& bytes) {
    std::ofstream out(PathFromUtf8(path), std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes; a full disk can show only here.
    out.close();
    return !out.fail();
}
#else
// Through C's stdio, as the read, and opened close-on-exec ("e").
bool WriteWhole(const std::string& path, const std::string& bytes) {
    std::FILE* out = std::fopen(path.c_str(), "wbe");
    if (out == nullptr) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // Closing flushes; a full disk can show only here.
    return std::fclose(out) == 0 && written;
}
#endif

// A file its owner made read-only, which the profile routines do not write.
bool ReadOnly(const std::filesystem::file_status& status) {
    return std::filesystem::exists(status) &&
           (status.permissions() & std::filesystem::perms::owner_write) ==
               std::filesystem::perms::none;
}

} // namespace

std::string ReadIniString(const std::string& section, const std::string& key,
                          const std::string& defaultValue, const std::string& path) {
    std::string_view fallback = defaultValue;
    while (!fallback.empty() && fallback.back() == ' ')
        fallback.remove_suffix(1);

    std::optional<std::string> content = ReadWhole(path);
    if (!content) return std::string(fallback);
    Lines file = SplitLines(DecodeIni(*content).text);
    std::optional<SectionSpan> span = FindSection(file.lines, Trim(section));
    if (!span) return std::string(fallback);
    std::optional<std::size_t> line = FindKey(file.lines, *span, Trim(key));
    if (!line) return std::string(fallback);
    return std::string(Unquote(ParseKey(file.lines[*line])->value));
}

bool WriteIniString(const std::string& section, const std::string& key, const std::string& value,
                    const std::string& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(PathFromUtf8(path), error);
    if (ReadOnly(status)) return false;
    std::optional<std::string> content;
    if (std::filesystem::exists(status) ||
        (error && status.type() != std::filesystem::file_type::not_found)) {
        content = ReadWhole(path);
        // A file that cannot be read whole is not overwritten with a part of it.
        if (!content) return false;
    }
    return WriteWhole(path, IniWithValue(content, section, key, value));
}

std::string IniWithValue(const std::optional<std::string>& content, const std::string& section,
                         const std::string& key, const std::string& value) {
    Lines file;
    // A new file is written as the Windows routines write one, in bytes.
    IniEncoding encoding = IniEncoding::Bytes;
    if (content) {
        IniText text = DecodeIni(*content);
        encoding = text.encoding;
        file = SplitLines(text.text);
    }
    std::string_view sectionName = Trim(section);
    std::string_view keyName = Trim(key);
    std::string_view newValue = value;
    newValue.remove_prefix(std::min(newValue.find_first_not_of(kBlanks), newValue.size()));

    std::optional<SectionSpan> span = FindSection(file.lines, sectionName);
    if (!span) {
        // A new section goes after everything else, on a line of its own.
        if (!file.endsWithNewline && !file.lines.empty()) file.lines.back() += '\r';
        file.endsWithNewline = true;
        file.lines.push_back("[" + std::string(sectionName) + "]\r");
        file.lines.push_back(std::string(keyName) + "=" + std::string(newValue) + "\r");
        return Joined(encoding, file);
    }
    if (std::optional<std::size_t> line = FindKey(file.lines, *span, keyName)) {
        std::string stored(ParseKey(file.lines[*line])->name);
        bool hadCr = !file.lines[*line].empty() && file.lines[*line].back() == '\r';
        file.lines[*line] = stored + "=" + std::string(newValue) + (hadCr ? "\r" : "");
        return Joined(encoding, file);
    }
    // A new key follows the section's last non-blank line.
    std::size_t at = span->end;
    while (at > span->header + 1 && Trim(file.lines[at - 1]).empty())
        --at;
    if (at == file.lines.size() && !file.endsWithNewline) {
        file.lines.back() += '\r';
        file.endsWithNewline = true;
    }
    file.lines.insert(file.lines.begin() + static_cast<std::ptrdiff_t>(at),
                      std::string(keyName) + "=" + std::string(newValue) + "\r");
    return Joined(encoding, file);
}

} // namespace zelvaro
