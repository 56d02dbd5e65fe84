#include "settings/ini_encoding.h"

#include <cstdint>
#include <string_view>

namespace zelvaro {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16Mark = "\xFF\xFE";

// A byte that is not part of UTF-8 stands for itself as one of these.
constexpr char32_t kEscapedByte = 0xDC00;
constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

void AppendUtf16(std::string& out, char32_t unit) {
    out += static_cast<char>(unit & 0xFF);
    out += static_cast<char>(unit >> 8);
}

bool IsSurrogate(char32_t code) {
    return code >= 0xD800 && code <= 0xDFFF;
}

// The character UTF-8 encodes at `at` and its length in bytes; nothing (a
// length of 0) for a byte that starts no well-formed character.
struct Utf8Character {
    char32_t code = 0;
    std::size_t length = 0;
};

Utf8Character NextUtf8(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    char32_t code = 0;
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, least = 0x10000;
    } else {
        return {};
    }
    if (at + length > text.size()) return {};
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) return {};
        code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and what lies past Unicode are no characters.
    if (code < least || code > 0x10FFFF || IsSurrogate(code)) return {};
    return {code, length};
}

std::string Utf8FromUtf16(std::string_view bytes) {
    std::string text;
    const std::size_t units = bytes.size() / 2;
    const auto unit = [&](std::size_t i) {
        return static_cast<char32_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                     static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    };
    for (std::size_t i = 0; i < units; ++i) {
        const char32_t first = unit(i);
        if (first >= 0xD800 && first <= 0xDBFF && i + 1 < units && unit(i + 1) >= 0xDC00 &&
            unit(i + 1) <= 0xDFFF) {
            AppendUtf8(text, 0x10000 + ((first - 0xD800) << 10) + (unit(i + 1) - 0xDC00));
            ++i;
        } else if (first >= kEscapedByte + 0x80 && first <= kEscapedByte + 0xFF) {
            text += static_cast<char>(first - kEscapedByte);
        } else {
            AppendUtf8(text, IsSurrogate(first) ? kReplacement : first);
        }
    }
    return text;
}

std::string Utf16FromUtf8(std::string_view text) {
    std::string bytes;
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Character next = NextUtf8(text, at);
        if (next.length == 0) {
            AppendUtf16(bytes, kEscapedByte + static_cast<unsigned char>(text[at]));
            ++at;
            continue;
        }
        if (next.code >= 0x10000) {
            AppendUtf16(bytes, 0xD800 + ((next.code - 0x10000) >> 10));
            AppendUtf16(bytes, 0xDC00 + ((next.code - 0x10000) & 0x3FF));
        } else {
            AppendUtf16(bytes, next.code);
        }
        at += next.length;
    }
    return bytes;
}

} // namespace

IniText DecodeIni(const std::string& bytes) {
    const std::string_view all = bytes;
    if (all.starts_with(kUtf16Mark))
        return {IniEncoding::Utf16, Utf8FromUtf16(all.substr(kUtf16Mark.size()))};
    if (all.starts_with(kUtf8Mark))
        return {IniEncoding::Utf8WithMark, std::string(all.substr(kUtf8Mark.size()))};
    return {IniEncoding::Bytes, bytes};
}

std::string EncodeIni(const IniText& file) {
    switch (file.encoding) {
    case IniEncoding::Utf16:
        return std::string(kUtf16Mark) + Utf16FromUtf8(file.text);
    case IniEncoding::Utf8WithMark:
        return std::string(kUtf8Mark) + file.text;
    case IniEncoding::Bytes:
        break;
    }
    return file.text;
}

} // namespace zelvaro
