// The number test and the delay's conversion against the platform's own
// locale-aware conversion, VarR8FromStr, over a table of texts and a few
// thousand made from the pieces such a number is made of.
#include "support/number_format_win32.h"
#include "support/numeric_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <oleauto.h>
#include <windows.h>

namespace zelvaro {
namespace {

struct Locale {
    const char* name;
    LCID lcid;
};

void PrintTo(const Locale& l, std::ostream* os) {
    *os << l.name;
}

// The platform's answer for an ANSI text: the value, or nothing where it
// finds no number (or an overflow).
std::optional<double> PlatformNumber(const std::string& text, LCID lcid) {
    std::wstring wide(text.size() + 1, L'\0');
    const int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                      wide.data(), static_cast<int>(wide.size()));
    wide.resize(static_cast<std::size_t>(n));
    double value = 0;
    if (FAILED(VarR8FromStr(wide.data(), lcid, 0, &value))) return std::nullopt;
    return value;
}

bool SameDouble(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0 || (a == 0 && b == 0);
}

std::string Shown(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\t')
            out += "\\t";
        else if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F)
            out += "\\x" + std::string(1, "0123456789ABCDEF"[(c >> 4) & 15]) +
                   std::string(1, "0123456789ABCDEF"[c & 15]);
        else
            out += c;
    }
    return out + "\"";
}

// Compares one text; the value must be the very same double wherever the
// platform computes it with one rounding, which `exact` promises.
void ExpectSameAnswer(const std::string& text, LCID lcid, const NumberFormat& format,
                      bool exact = true) {
    const std::optional<double> platform = PlatformNumber(text, lcid);
    const std::optional<double> ours = ParseNumber(text, format);
    ASSERT_EQ(ours.has_value(), platform.has_value())
        << Shown(text) << " platform " << (platform ? *platform : 0.0);
    EXPECT_EQ(IsNumeric(text, format), platform.has_value()) << Shown(text);
    if (!ours) return;
    if (exact)
        EXPECT_TRUE(SameDouble(*ours, *platform))
            << Shown(text) << " " << *ours << " vs " << *platform;
    else
        EXPECT_NEAR(*ours, *platform, std::abs(*platform) * 1e-15) << Shown(text);
    // The delay takes the number to the nearest integer, halves to even.
    EXPECT_EQ(ToInt32(*ours), ToInt32(*platform)) << Shown(text);
}

class PlatformNumbers : public testing::TestWithParam<Locale> {
protected:
    NumberFormat Format() const {
        return GetParam().lcid == LOCALE_USER_DEFAULT ? CurrentNumberFormat()
                                                      : NumberFormatOf(GetParam().lcid);
    }
};

// Texts written with "." for the decimal point and "," for the thousands
// separator; each locale's own separators are put in their places.
std::string InNotation(std::string text, const NumberFormat& f) {
    for (char& c : text) {
        if (c == '.')
            c = f.decimal;
        else if (c == ',')
            c = f.thousands == '\0' ? '_' : f.thousands;
    }
    return text;
}

TEST_P(PlatformNumbers, TableOfTexts) {
    const NumberFormat f = Format();
    const char* const texts[] = {
        "750",   " 750 ", "\t750\r\n", "\v750\f", "+5",       "-5",      "5-",      "5+",
        "+5-",   "-5+",   "-5-",       "+5+",     "--5",      "++5",     "+-5",     "-+5",
        "- 5",   "5 -",   "5--",       "5++",     "750.5",    "751.5",   ".5",      "5.",
        ".",     "0.",    ".0",        "0",       "-0",       "00",      "0,0",     "1,",
        "1,0",   "1,00",  "1,000",     "1,0000",  "1,000,00", "1,5",     "750,",    "1,,5",
        ",5",    ",",     "1,.5",      "1.,5",    "1.5,3",    "1.5.3",   "1.000,5", "1 000",
        "7 5 0", "1e3",   "1E+3",      "1e-3",    "25e-1",    "1e",      "1e+",     "1e-",
        "1e+-3", "1e--3", "1e3e3",     "1e3.5",   "1e3,5",    "1e,3",    "1.e3",    ".e3",
        "e3",    "0e3",   "1e003",     "1e3-",    "1e-3-",    "-1e3-",   "1e 3",    "1 e3",
        "1e20",  "1e300", "1e308",     "1e309",   "-1e309",   "1.7e308", "1e-300",  "1e-400",
        "0.000", "000.5", "0,0.5",     ",0",      "1.5e",     "  ",      "",        "+",
        "-",     "e",     "x",         "1x",      "1d3",      "5%"};
    for (const char* t : texts)
        ExpectSameAnswer(InNotation(t, f), GetParam().lcid, f);
}

// Texts with anything but the pieces above stay no number, also where the
// platform reads one (a currency sign, brackets for a minus, hexadecimal).
TEST_P(PlatformNumbers, OtherCharactersMakeNoNumber) {
    const NumberFormat f = Format();
    const char* const texts[] = {"$5",
                                 "(5)",
                                 "&H10",
                                 "&O17",
                                 "5 $",
                                 "\xA0"
                                 "5",
                                 "5\xA0"};
    for (const char* t : texts) {
        const std::string text = InNotation(t, f);
        EXPECT_FALSE(ParseNumber(text, f).has_value()) << Shown(text);
        EXPECT_FALSE(IsNumeric(text, f)) << Shown(text);
    }
    EXPECT_TRUE(PlatformNumber("(5)", GetParam().lcid).has_value());
}

// Many digits or a large power of ten: the platform rounds once per power of
// ten it applies, where this conversion gives the nearest double; the two
// must agree on number or not and lie within a few units in the last place.
TEST_P(PlatformNumbers, LongTextsAgreeToTheLastPlaces) {
    const NumberFormat f = Format();
    const char* const texts[] = {"123456789012345678901234567890", "0.1234567890123456789",
                                 "3.14159265358979323846e-50",     "2.718281828e250",
                                 "1,234,567,890,123.456789",       "9007199254740993",
                                 "4.9406564584124654e-300"};
    for (const char* t : texts)
        ExpectSameAnswer(InNotation(t, f), GetParam().lcid, f, false);
}

// Short texts from the pieces: at most seven digits and a one-digit exponent
// of 0 to 3, so that the platform's own arithmetic rounds once.
TEST_P(PlatformNumbers, GeneratedTexts) {
    const NumberFormat f = Format();
    std::mt19937 random(20240611u + GetParam().lcid);
    const std::string pieces[] = {" ", "\t", "+", "-", "0", "1", "5", "9", ".",
                                  ",", ",",  "e", "E", "1", "7", "0", "2"};
    int generated = 0;
    while (generated < 3000) {
        std::string text;
        const int length = 1 + static_cast<int>(random() % 9);
        for (int i = 0; i < length; ++i)
            text += pieces[random() % (sizeof pieces / sizeof pieces[0])];
        // Keep the platform's arithmetic exact (see above).
        int digits = 0;
        bool tooLarge = false;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] >= '0' && text[i] <= '9') ++digits;
            if ((text[i] == 'e' || text[i] == 'E') && i + 1 < text.size()) {
                std::size_t j = i + 1;
                while (j < text.size() && (text[j] == '+' || text[j] == '-' || text[j] == ','))
                    ++j;
                if (j + 1 < text.size() && text[j + 1] >= '0' && text[j + 1] <= '9')
                    tooLarge = true;
                if (j < text.size() && text[j] > '3' && text[j] <= '9') tooLarge = true;
            }
        }
        if (digits > 7 || tooLarge) continue;
        ++generated;
        ExpectSameAnswer(InNotation(text, f), GetParam().lcid, f);
        if (HasFatalFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, PlatformNumbers,
                         testing::Values(Locale{"User", LOCALE_USER_DEFAULT},
                                         Locale{"EnUs", MAKELCID(0x0409, SORT_DEFAULT)},
                                         Locale{"DeDe", MAKELCID(0x0407, SORT_DEFAULT)}),
                         [](const auto& info) { return std::string(info.param.name); });

// The separators found for a locale are the ones the platform's conversion
// uses: in German "1.000,5" is a thousand and a half, in English a little
// over one.
TEST(NumberFormatOf, GivesEachLocalesSeparators) {
    const NumberFormat en = NumberFormatOf(MAKELCID(0x0409, SORT_DEFAULT));
    const NumberFormat de = NumberFormatOf(MAKELCID(0x0407, SORT_DEFAULT));
    EXPECT_EQ(en.decimal, '.');
    EXPECT_EQ(en.thousands, ',');
    EXPECT_EQ(de.decimal, ',');
    EXPECT_EQ(de.thousands, '.');
    EXPECT_EQ(ParseNumber("1.000,5", de), 1000.5);
}

} // namespace
} // namespace zelvaro
