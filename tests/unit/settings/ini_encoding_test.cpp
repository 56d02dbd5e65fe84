#include "settings/ini_encoding.h"

#include <gtest/gtest.h>

namespace zelvaro {
namespace {

using namespace std::string_literals;

TEST(IniEncoding, AFileIsReadInTheEncodingItsMarkGivesAndWrittenBackSo) {
    struct Case {
        const char* label;
        std::string bytes;
        IniEncoding encoding;
        std::string text;
        std::string writtenBack; // when it differs from the bytes
    };
    const Case cases[] = {
        {"plain bytes", "[S]\r\nA=\xE9\r\n", IniEncoding::Bytes, "[S]\r\nA=\xE9\r\n", ""},
        {"half a mark is bytes", "\xEF\xBB[S]", IniEncoding::Bytes, "\xEF\xBB[S]", ""},
        {"a UTF-16 mark the other way round is bytes", "\xFE\xFF\0["s, IniEncoding::Bytes,
         "\xFE\xFF\0["s, ""},
        {"UTF-8 after its mark", "\xEF\xBB\xBF[S]\r\nA=\xC3\xA9", IniEncoding::Utf8WithMark,
         "[S]\r\nA=\xC3\xA9", ""},
        {"the mark alone", "\xEF\xBB\xBF", IniEncoding::Utf8WithMark, "", ""},
        {"UTF-16: one, two and three UTF-8 bytes, and a pair of surrogates",
         "\xFF\xFE"
         "A\0\xE9\0\xE5\x65\x34\xD8\x1E\xDD"s,
         IniEncoding::Utf16, "A\xC3\xA9\xE6\x97\xA5\xF0\x9D\x84\x9E", ""},
        {"UTF-16 mark alone", "\xFF\xFE", IniEncoding::Utf16, "", ""},
        {"a lone surrogate reads as the replacement character",
         "\xFF\xFE\x00\xD8"
         "A\0"s,
         IniEncoding::Utf16,
         "\xEF\xBF\xBD"
         "A",
         "\xFF\xFE\xFD\xFF"
         "A\0"s},
        {"an odd last byte is dropped",
         "\xFF\xFE"
         "A\0B"s,
         IniEncoding::Utf16, "A",
         "\xFF\xFE"
         "A\0"s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const IniText file = DecodeIni(c.bytes);
        EXPECT_EQ(file.encoding, c.encoding);
        EXPECT_EQ(file.text, c.text);
        EXPECT_EQ(EncodeIni(file), c.writtenBack.empty() ? c.bytes : c.writtenBack);
    }
}

TEST(IniEncoding, TextThatIsNotUtf8ComesBackFromAUtf16FileByteForByte) {
    const std::string texts[] = {
        "\x80\xFF",                 // bytes that start no character
        "\xC3",                     // a character cut short
        "\xC0\xAF",                 // an overlong slash
        "\xED\xA0\x80\xED\xB0\x80", // surrogates written as UTF-8
        "\xF4\x90\x80\x80",         // beyond Unicode
        "a\xE9z\r\n\xE6\x97\xA5",   // Latin-1 among UTF-8
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(testing::PrintToString(text));
        const std::string bytes = EncodeIni({IniEncoding::Utf16, text});
        EXPECT_EQ(DecodeIni(bytes).text, text);
    }
}

} // namespace
} // namespace zelvaro
