// The encodings a settings file may be in, as the Windows profile routines
// tell them apart: UTF-16 (little-endian) or UTF-8 after a byte order mark,
// else the bytes as they are. The INI code works on UTF-8 text; a file goes
// back in the encoding it came in.
#pragma once

#include <string>

namespace zelvaro {

enum class IniEncoding { Bytes, Utf8WithMark, Utf16 };

struct IniText {
    IniEncoding encoding = IniEncoding::Bytes;
    // The file's text without its mark: UTF-8 for a UTF-16 file.
    std::string text;
};

// The file's encoding and text. Within a UTF-16 file a lone surrogate reads
// as U+FFFD and an odd last byte is dropped.
IniText DecodeIni(const std::string& bytes);

// The text as the file's bytes in its encoding, the mark first. Bytes that
// are not UTF-8 reach a UTF-16 file as lone low surrogates (U+DC80 to
// U+DCFF), which read back as those bytes.
std::string EncodeIni(const IniText& file);

} // namespace zelvaro
