#include "support/numeric_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <system_error>

namespace zelvaro {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct TextCase {
    std::string text;
    double expected;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class LeadingNumberTest : public testing::TestWithParam<TextCase> {};

TEST_P(LeadingNumberTest, ReadsTheNumberAtTheStart) {
    EXPECT_EQ(LeadingNumber(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LeadingNumberTest,
    testing::Values(
        TextCase{"1abc", 1}, TextCase{"1.5", 1.5}, TextCase{" 2", 2}, TextCase{"", 0},
        TextCase{"abc", 0}, TextCase{"0.5", 0.5}, TextCase{"-7", -7}, TextCase{"+7", 7},
        TextCase{"--7", 0}, TextCase{"- 7", -7}, TextCase{"1 2 3", 123}, TextCase{"\t1\n2", 12},
        TextCase{"\r1", 0}, TextCase{".5", 0.5}, TextCase{"5.", 5}, TextCase{".", 0},
        TextCase{"1.2.3", 1.2}, TextCase{"1,000", 1}, TextCase{"1e3", 1000}, TextCase{"1E-2", 0.01},
        TextCase{"2d2", 200}, TextCase{"2D+2x", 200}, TextCase{"1e", 1}, TextCase{"1e+", 1},
        TextCase{"1 e 2", 100}, TextCase{"e5", 0}, TextCase{"750.5", 750.5},
        TextCase{std::string("3\0"
                             "4",
                             3),
                 3},
        TextCase{"1e400", kInf}, TextCase{"-1e400", -kInf}, TextCase{"1e-400", 0},
        TextCase{"0e999999999999999999999", 0}, TextCase{"0.0001e-99999", 0},
        TextCase{std::string(400, '9'), kInf}, TextCase{"0." + std::string(400, '0') + "1e50", 0}));

struct ParseCase {
    std::string text;
    NumberFormat format;
    std::optional<double> expected;
};

void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << '"' << c.text << "\" with '" << c.format.decimal << "' and '" << c.format.thousands
        << "'";
}

constexpr NumberFormat kEnglish{'.', ','};
constexpr NumberFormat kGerman{',', '.'};
constexpr NumberFormat kFrench{',', ' '};
constexpr NumberFormat kNoGrouping{'.', '\0'};

class ParseNumberTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumberTest, ConvertsTheWholeTextOrNothing) {
    const ParseCase& c = GetParam();
    EXPECT_EQ(ParseNumber(c.text, c.format), c.expected);
    EXPECT_EQ(IsNumeric(c.text, c.format), c.expected.has_value());
}

// The platform's answers (its locale-aware conversion, VarR8FromStr), as it
// gives them for these texts; the Windows tests compare with it directly.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ParseNumberTest,
    testing::Values(ParseCase{"750", kEnglish, 750}, ParseCase{" 750 ", kEnglish, 750},
                    ParseCase{"\t750\r\n", kEnglish, 750}, ParseCase{"\v750\f", kEnglish, 750},
                    ParseCase{"+5", kEnglish, 5}, ParseCase{"-5", kEnglish, -5},
                    ParseCase{"750.5", kEnglish, 750.5}, ParseCase{"1,000.5", kEnglish, 1000.5},
                    ParseCase{"1,000,000", kEnglish, 1e6},
                    ParseCase{"12,345,678", kEnglish, 12345678}, ParseCase{"1e3", kEnglish, 1000},
                    ParseCase{"1E+3", kEnglish, 1000}, ParseCase{"25e-1", kEnglish, 2.5},
                    ParseCase{".5", kEnglish, 0.5}, ParseCase{"5.", kEnglish, 5},
                    ParseCase{"1e20", kEnglish, 1e20}, ParseCase{"1e-400", kEnglish, 0},
                    ParseCase{"1.000,5", kGerman, 1000.5}, ParseCase{"0,25", kGerman, 0.25},
                    ParseCase{"1 000,5", kFrench, 1000.5}, ParseCase{"1000", kNoGrouping, 1000},
                    ParseCase{"1.5", NumberFormat{'.', '.'}, 1.5},
                    // Typing "1,000" key by key passes through "1," and "1,0".
                    ParseCase{"1,", kEnglish, 1}, ParseCase{"1,0", kEnglish, 10},
                    ParseCase{"1,00", kEnglish, 100}, ParseCase{"1,0000", kEnglish, 10000},
                    ParseCase{"1,000,00", kEnglish, 100000},
                    // Separators stand anywhere after the first digit.
                    ParseCase{"1,5", kEnglish, 15}, ParseCase{"750,", kEnglish, 750},
                    ParseCase{"1,,5", kEnglish, 15}, ParseCase{"5,", kEnglish, 5},
                    ParseCase{"1,.5", kEnglish, 1.5}, ParseCase{"1.,5", kEnglish, 1.5},
                    ParseCase{"1.5,3", kEnglish, 1.53}, ParseCase{"1.000,5", kEnglish, 1.0005},
                    ParseCase{"1.5", kGerman, 15}, ParseCase{"0,0", kEnglish, 0},
                    ParseCase{"1e3,5", kEnglish, 15000}, ParseCase{"1e,3", kEnglish, 1000},
                    ParseCase{"1e3,", kEnglish, 1000},
                    // A sign may trail, once for each kind not given before.
                    ParseCase{"5-", kEnglish, -5}, ParseCase{"5+", kEnglish, 5},
                    ParseCase{"+5-", kEnglish, -5}, ParseCase{"-5+", kEnglish, -5},
                    ParseCase{"5--", kEnglish, -5}, ParseCase{"+-5", kEnglish, -5},
                    ParseCase{"- 5", kEnglish, -5}, ParseCase{"5 -", kEnglish, -5},
                    ParseCase{"1e3-", kEnglish, -1000},
                    // The exponent's sign may repeat; a minus among them counts.
                    ParseCase{"1e+-3", kEnglish, 0.001}, ParseCase{"1e--3", kEnglish, 0.001},
                    ParseCase{"1e003", kEnglish, 1000}, ParseCase{"0.e5", kEnglish, 0},
                    ParseCase{"0.", kEnglish, 0}, ParseCase{"00", kEnglish, 0},
                    ParseCase{"1 000", kFrench, 1000},
                    ParseCase{"1 000", NumberFormat{',', '\xA0', true}, 1000}));

INSTANTIATE_TEST_SUITE_P(
    NotNumbers, ParseNumberTest,
    testing::Values(ParseCase{"", kEnglish, {}}, ParseCase{"   ", kEnglish, {}},
                    ParseCase{".", kEnglish, {}}, ParseCase{"+", kEnglish, {}},
                    ParseCase{"abc", kEnglish, {}}, ParseCase{"75x0", kEnglish, {}},
                    ParseCase{"1abc", kEnglish, {}}, ParseCase{"x750", kEnglish, {}},
                    ParseCase{"--5", kEnglish, {}}, ParseCase{"++5", kEnglish, {}},
                    ParseCase{"-5-", kEnglish, {}}, ParseCase{"+5+", kEnglish, {}},
                    ParseCase{"1.2.3", kEnglish, {}}, ParseCase{",5", kEnglish, {}},
                    ParseCase{",", kEnglish, {}}, ParseCase{",.5", kEnglish, {}},
                    ParseCase{"1e", kEnglish, {}}, ParseCase{"1e+", kEnglish, {}},
                    ParseCase{"1e3e3", kEnglish, {}}, ParseCase{"1e3.5", kEnglish, {}},
                    ParseCase{".e3", kEnglish, {}}, ParseCase{"e3", kEnglish, {}},
                    ParseCase{"1e 3", kEnglish, {}}, ParseCase{"1 e3", kEnglish, {}},
                    ParseCase{"1d3", kEnglish, {}}, ParseCase{"1 000", kEnglish, {}},
                    ParseCase{"1,000", kNoGrouping, {}}, ParseCase{" .5", kGerman, {}},
                    ParseCase{"1e400", kEnglish, {}}, ParseCase{"-1e400", kEnglish, {}},
                    ParseCase{"1e309", kEnglish, {}}, ParseCase{"7 5 0", kEnglish, {}},
                    // Currency signs, brackets and hexadecimal are no number here.
                    ParseCase{"$5", kEnglish, {}}, ParseCase{"(5)", kEnglish, {}},
                    ParseCase{"&H10", kEnglish, {}}, ParseCase{"5%", kEnglish, {}},
                    ParseCase{std::string("750\0", 4), kEnglish, {}}));

// The library's conversion, correctly rounded, as the reference: nothing
// where it reports a number out of range.
std::optional<double> Reference(const std::string& text) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void ExpectNearestDouble(const std::string& text) {
    const std::optional<double> ours = ParseNumber(text, kEnglish);
    const std::optional<double> reference = Reference(text);
    if (!reference) {
        // Out of range: beyond a double's range is no number, below it zero.
        EXPECT_TRUE(!ours || *ours == 0) << text << " gave " << *ours;
        return;
    }
    ASSERT_TRUE(ours.has_value()) << text;
    EXPECT_EQ(std::memcmp(&*ours, &*reference, sizeof(double)), 0)
        << text << ": " << *ours << " instead of " << *reference;
}

// Halfway cases, the edges of the range and of the subnormals, and digits
// beyond any that matter.
TEST(ParseNumberValue, IsTheNearestDoubleAtTheHardPlaces) {
    const std::string cases[] = {"9007199254740993",
                                 "9007199254740995",
                                 "9007199254740992.5",
                                 "0.1",
                                 "0.3",
                                 "2.2250738585072011e-308",
                                 "2.2250738585072014e-308",
                                 "2.2250738585072012e-308",
                                 "4.9406564584124654e-324",
                                 "2.4703282292062327e-324",
                                 "2.4703282292062328e-324",
                                 "2.47032822920623272e-324",
                                 "1e-323",
                                 "1.7976931348623157e308",
                                 "1.7976931348623158e308",
                                 "1.7976931348623159e308",
                                 "179769313486231580793728971405301e276",
                                 "1e23",
                                 "8.5e-1",
                                 "5e-324",
                                 "3e-324",
                                 "123456789012345678901234567890e-20",
                                 "1" + std::string(850, '0') + "e-850",
                                 "1." + std::string(900, '0') + "1",
                                 "9007199254740993" + std::string(790, '0') + "e-790",
                                 "9007199254740992." + std::string(780, '0') + "1",
                                 "0." + std::string(320, '0') +
                                     "4940656458412465441765687928682213723651"};
    for (const std::string& c : cases)
        ExpectNearestDouble(c);
}

// Random texts of up to 25 digits with a point anywhere and an exponent
// across the whole range of doubles.
TEST(ParseNumberValue, IsTheNearestDoubleForManyTexts) {
    std::mt19937_64 random(1234567u);
    for (int n = 0; n < 20000; ++n) {
        std::string text = random() % 4 == 0 ? "-" : "";
        const int digits = 1 + static_cast<int>(random() % 25);
        const int point = static_cast<int>(random() % (digits + 1));
        for (int i = 0; i < digits; ++i) {
            if (i == point) text += '.';
            text += static_cast<char>('0' + random() % 10);
        }
        if (random() % 3 != 0) text += "e" + std::to_string(static_cast<int>(random() % 700) - 350);
        ExpectNearestDouble(text);
        if (testing::Test::HasFailure()) return;
    }
}

struct RoundCase {
    double value;
    double rounded;
    std::optional<std::int16_t> int16;
    std::optional<std::int32_t> int32;
};

void PrintTo(const RoundCase& c, std::ostream* os) {
    *os << c.value;
}

class RoundingTest : public testing::TestWithParam<RoundCase> {};

TEST_P(RoundingTest, RoundsHalvesToEvenAndChecksTheRange) {
    const RoundCase& c = GetParam();
    EXPECT_EQ(RoundHalfEven(c.value), c.rounded);
    EXPECT_EQ(ToInt16(c.value), c.int16);
    EXPECT_EQ(ToInt32(c.value), c.int32);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RoundingTest,
    testing::Values(RoundCase{0.5, 0, 0, 0}, RoundCase{1.5, 2, 2, 2}, RoundCase{2.5, 2, 2, 2},
                    RoundCase{0.49999999999999994, 0, 0, 0}, RoundCase{1.4, 1, 1, 1},
                    RoundCase{1.6, 2, 2, 2}, RoundCase{-0.5, 0, 0, 0}, RoundCase{-1.5, -2, -2, -2},
                    RoundCase{-2.5, -2, -2, -2}, RoundCase{-2.6, -3, -3, -3},
                    RoundCase{-0.3, 0, 0, 0}, RoundCase{-0.7, -1, -1, -1},
                    RoundCase{2147483646.5, 2147483646.0, std::nullopt, 2147483646},
                    RoundCase{-2147483647.5, -2147483648.0, std::nullopt, -2147483647 - 1},
                    RoundCase{750.5, 750, 750, 750}, RoundCase{751.5, 752, 752, 752},
                    RoundCase{32767.4, 32767, 32767, 32767},
                    RoundCase{32767.5, 32768, std::nullopt, 32768},
                    RoundCase{-32768.5, -32768, -32768, -32768},
                    RoundCase{-32769, -32769, std::nullopt, -32769},
                    RoundCase{2147483647.5, 2147483648.0, std::nullopt, std::nullopt},
                    RoundCase{-2147483648.5, -2147483648.0, std::nullopt, -2147483647 - 1},
                    RoundCase{1e20, 1e20, std::nullopt, std::nullopt},
                    RoundCase{4503599627370497.0, 4503599627370497.0, std::nullopt, std::nullopt},
                    RoundCase{kInf, kInf, std::nullopt, std::nullopt},
                    RoundCase{-kInf, -kInf, std::nullopt, std::nullopt}));

TEST(RoundingZero, KeepsItsSign) {
    EXPECT_TRUE(std::signbit(RoundHalfEven(-0.0)));
    EXPECT_FALSE(std::signbit(RoundHalfEven(0.0)));
}

TEST(RoundingNaN, HasNoIntegerValue) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(std::isnan(RoundHalfEven(nan)));
    EXPECT_EQ(ToInt16(nan), std::nullopt);
    EXPECT_EQ(ToInt32(nan), std::nullopt);
}

TEST(PercentToFactor, RoundsTheDoubleQuotientOnceToFloat) {
    struct Case {
        std::int16_t percent;
        double factor;
    };
    const Case cases[] = {{0, 0.0},
                          {25, 0.25},
                          {50, 0.5},
                          {10, 0.100000001490116119384765625},
                          {35, 0.3499999940395355224609375},
                          {45, 0.449999988079071044921875},
                          {-10, -0.100000001490116119384765625}};
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<double>(PercentToFactor(c.percent)), c.factor) << c.percent;
    }
    // Every percentage gives the float nearest to its decimal fraction.
    for (std::int16_t p = 0; p <= 50; ++p) {
        const float f = PercentToFactor(p);
        EXPECT_LE(std::abs(static_cast<double>(f) - p / 100.0),
                  std::abs(static_cast<double>(std::nextafter(f, 1.0f)) - p / 100.0))
            << p;
        EXPECT_LE(std::abs(static_cast<double>(f) - p / 100.0),
                  std::abs(static_cast<double>(std::nextafter(f, -1.0f)) - p / 100.0))
            << p;
    }
}

} // namespace
} // namespace zelvaro
