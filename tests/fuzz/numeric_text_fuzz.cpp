// Arbitrary bytes into the number conversions: the first two bytes are the
// notation's decimal and thousands separators, the rest is the text. The text
// is read in the usual notation as well. Besides crashes and broken rules, a
// value other than the double nearest to the number the text names fails.
#include "support/numeric_text.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace {

void Require(bool holds) {
    if (!holds) __builtin_trap();
}

template <typename Int> void CheckInteger(double value, std::optional<Int> converted) {
    const double rounded = zelvaro::RoundHalfEven(value);
    const bool fits =
        rounded >= std::numeric_limits<Int>::min() && rounded <= std::numeric_limits<Int>::max();
    Require(converted.has_value() == fits);
    if (converted) Require(static_cast<double>(*converted) == rounded);
}

void CheckRounding(double value) {
    const double rounded = zelvaro::RoundHalfEven(value);
    if (std::isfinite(value)) {
        // The nearest integer; of two equally near, the even one.
        Require(rounded == std::trunc(rounded));
        const double distance = std::fabs(rounded - value);
        Require(distance <= 0.5);
        if (distance == 0.5) Require(std::fmod(rounded, 2.0) == 0.0);
    }
    CheckInteger<std::int16_t>(value, zelvaro::ToInt16(value));
    CheckInteger<std::int32_t>(value, zelvaro::ToInt32(value));
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Beyond any exponent that leaves a number of at most a few thousand digits
// within a double's range, and far from overflowing the count.
constexpr std::int64_t kFarExponent = 1'000'000'000'000;

// A number as the text names it: digits x 10^exponent, with its sign.
struct Named {
    bool negative = false;
    std::string digits;
    std::int64_t exponent = 0;

    // The slow exact conversion: the C library's strtod rounds correctly,
    // halves to even, and in the "C" locale (which this program never leaves)
    // it reads this plain form exactly as written.
    double Exact() const {
        std::string text = negative ? "-" : "";
        text += digits.empty() ? "0" : digits;
        text += "e" + std::to_string(exponent);
        return std::strtod(text.c_str(), nullptr);
    }
};

// The value of the exponent digits from `at`, with `at` left past them.
std::int64_t ExponentDigits(std::string_view text, std::size_t& at) {
    std::int64_t value = 0;
    for (; at < text.size() && IsDigit(text[at]); ++at)
        value = std::min<std::int64_t>(value * 10 + (text[at] - '0'), kFarExponent);
    return value;
}

// The leading-number notation read again, plainly: blanks, tabs and line
// feeds dropped wherever they stand, then a sign, digits, a point, digits and
// an exponent after E or D; nothing without a digit before the exponent.
std::optional<Named> LeadingNamed(std::string_view text) {
    std::string plain;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n') plain += c;
    Named n;
    std::size_t at = 0;
    if (at < plain.size() && (plain[at] == '+' || plain[at] == '-'))
        n.negative = plain[at++] == '-';
    for (; at < plain.size() && IsDigit(plain[at]); ++at)
        n.digits += plain[at];
    if (at < plain.size() && plain[at] == '.')
        for (++at; at < plain.size() && IsDigit(plain[at]); ++at) {
            n.digits += plain[at];
            --n.exponent;
        }
    if (n.digits.empty()) return std::nullopt;
    if (at < plain.size() && std::strchr("eEdD", plain[at]) != nullptr && plain[at] != '\0') {
        ++at;
        bool negative = false;
        if (at < plain.size() && (plain[at] == '+' || plain[at] == '-'))
            negative = plain[at++] == '-';
        const std::int64_t value = ExponentDigits(plain, at);
        n.exponent += negative ? -value : value;
    }
    return n;
}

// The number a text names that the locale-aware reading took as a number.
// The separators must be neither digits, signs nor exponent marks; then
// every digit outside the exponent belongs to the number, those after the
// decimal separator (before or after the exponent) as decimals; the first
// run of digits after the first E is the exponent, negative with a minus
// between the E and it; any other minus makes the number negative.
std::optional<Named> AcceptedNamed(std::string_view text, const zelvaro::NumberFormat& format) {
    for (char c : {format.decimal, format.thousands})
        if (IsDigit(c) || c == '+' || c == '-' || c == 'e' || c == 'E') return std::nullopt;
    Named n;
    bool point = false;
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (c == 'e' || c == 'E') {
            bool negative = false;
            for (++at; at < text.size() && !IsDigit(text[at]); ++at)
                negative = negative || text[at] == '-';
            const std::int64_t value = ExponentDigits(text, at);
            n.exponent += negative ? -value : value;
            continue;
        }
        if (IsDigit(c)) {
            n.digits += c;
            if (point) --n.exponent;
        } else if (c == format.decimal) {
            point = true;
        } else if (c == '-') {
            n.negative = true;
        }
        ++at;
    }
    return n;
}

// The same double, a zero's sign included.
bool Same(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void CheckText(std::string_view text, const zelvaro::NumberFormat& format) {
    const std::optional<double> parsed = zelvaro::ParseNumber(text, format);
    Require(zelvaro::IsNumeric(text, format) == parsed.has_value());
    if (parsed) {
        Require(std::isfinite(*parsed));
        CheckRounding(*parsed);
        if (const std::optional<Named> named = AcceptedNamed(text, format))
            Require(Same(*parsed, named->Exact()));
    }
    const double leading = zelvaro::LeadingNumber(text);
    Require(!std::isnan(leading));
    CheckRounding(leading);
    const std::optional<Named> named = LeadingNamed(text);
    Require(Same(leading, named ? named->Exact() : 0.0));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    CheckText(all, zelvaro::NumberFormat{});
    if (size >= 2) CheckText(all.substr(2), zelvaro::NumberFormat{all[0], all[1]});
    return 0;
}
