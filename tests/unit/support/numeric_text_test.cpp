#include "support/numeric_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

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

INSTANTIATE_TEST_SUITE_P(
    Numbers, ParseNumberTest,
    testing::Values(ParseCase{"750", kEnglish, 750}, ParseCase{" 750 ", kEnglish, 750},
                    ParseCase{"\t750\r\n", kEnglish, 750}, ParseCase{"+5", kEnglish, 5},
                    ParseCase{"-5", kEnglish, -5}, ParseCase{"750.5", kEnglish, 750.5},
                    ParseCase{"1,000.5", kEnglish, 1000.5}, ParseCase{"1,000,000", kEnglish, 1e6},
                    ParseCase{"12,345,678", kEnglish, 12345678}, ParseCase{"1e3", kEnglish, 1000},
                    ParseCase{"1E+3", kEnglish, 1000}, ParseCase{"25e-1", kEnglish, 2.5},
                    ParseCase{".5", kEnglish, 0.5}, ParseCase{"5.", kEnglish, 5},
                    ParseCase{"1e20", kEnglish, 1e20}, ParseCase{"1e-400", kEnglish, 0},
                    ParseCase{"1.000,5", kGerman, 1000.5}, ParseCase{"0,25", kGerman, 0.25},
                    ParseCase{"1 000,5", kFrench, 1000.5}, ParseCase{"1000", kNoGrouping, 1000},
                    ParseCase{"1.5", NumberFormat{'.', '.'}, 1.5}));

INSTANTIATE_TEST_SUITE_P(
    NotNumbers, ParseNumberTest,
    testing::Values(ParseCase{"", kEnglish, {}}, ParseCase{"   ", kEnglish, {}},
                    ParseCase{".", kEnglish, {}}, ParseCase{"+", kEnglish, {}},
                    ParseCase{"abc", kEnglish, {}}, ParseCase{"75x0", kEnglish, {}},
                    ParseCase{"1abc", kEnglish, {}}, ParseCase{"x750", kEnglish, {}},
                    ParseCase{"--5", kEnglish, {}}, ParseCase{"- 5", kEnglish, {}},
                    ParseCase{"5-", kEnglish, {}}, ParseCase{"1.2.3", kEnglish, {}},
                    ParseCase{",5", kEnglish, {}}, ParseCase{"5,", kEnglish, {}},
                    ParseCase{"1,,000", kEnglish, {}}, ParseCase{"1.000,5", kEnglish, {}},
                    ParseCase{"1.5,0", kEnglish, {}}, ParseCase{"1e", kEnglish, {}},
                    ParseCase{"1e+", kEnglish, {}}, ParseCase{"1d3", kEnglish, {}},
                    ParseCase{"1 000", kEnglish, {}}, ParseCase{"1,000", kNoGrouping, {}},
                    ParseCase{"1.5", kGerman, {}}, ParseCase{"1,00", kEnglish, {}},
                    ParseCase{"1,0000", kEnglish, {}}, ParseCase{"1,000,00", kEnglish, {}},
                    ParseCase{"1e400", kEnglish, {}}, ParseCase{"-1e400", kEnglish, {}},
                    ParseCase{"7 5 0", kEnglish, {}},
                    ParseCase{std::string("750\0", 4), kEnglish, {}}));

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
