#include "support/numeric_text.h"

#include "support/trim.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace zelvaro {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The decimal order of magnitude of a canonical number text, enough to tell
// an overflow from an underflow when the conversion reports neither value.
bool IsTooLarge(std::string_view canonical) {
    std::size_t i = canonical.empty() || canonical[0] != '-' ? 0 : 1;
    while (i < canonical.size() && canonical[i] == '0')
        ++i;
    std::int64_t magnitude = 0;
    while (i < canonical.size() && IsDigit(canonical[i])) {
        ++magnitude;
        ++i;
    }
    if (magnitude == 0 && i < canonical.size() && canonical[i] == '.') {
        ++i;
        while (i < canonical.size() && canonical[i] == '0') {
            --magnitude;
            ++i;
        }
    }
    const std::size_t e = canonical.find('e');
    if (e == std::string_view::npos) return magnitude > 0;
    std::size_t j = e + 1;
    const bool negative = j < canonical.size() && canonical[j] == '-';
    if (negative) ++j;
    // Saturates far beyond any double's range so that huge exponents stay safe.
    std::int64_t exponent = 0;
    for (; j < canonical.size(); ++j)
        exponent = std::min<std::int64_t>(exponent * 10 + (canonical[j] - '0'), 1'000'000'000);
    return magnitude + (negative ? -exponent : exponent) > 0;
}

// Converts "[-]digits[.digits][e[-]digits]" without regard to the locale. Out
// of range gives an infinity or a zero of the number's sign.
double DecimalValue(const std::string& canonical) {
    double value = 0.0;
    const char* first = canonical.data();
    const char* last = first + canonical.size();
    const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        const bool negative = canonical[0] == '-';
        value = IsTooLarge(canonical) ? std::numeric_limits<double>::infinity() : 0.0;
        return negative ? -value : value;
    }
    if (ec != std::errc() || ptr != last) return 0.0;
    return value;
}

// Reads the classic leading-number notation with its blanks skipped anywhere.
class LeadingReader {
public:
    explicit LeadingReader(std::string_view text) : text_(text) {}

    char Peek() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n'))
            ++pos_;
        return pos_ < text_.size() ? text_[pos_] : '\0';
    }
    void Next() { ++pos_; }

    // Appends the digits that follow; true when there was at least one.
    bool Digits(std::string& out) {
        bool any = false;
        for (char c = Peek(); IsDigit(c); c = Peek()) {
            out += c;
            Next();
            any = true;
        }
        return any;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// Whether exactly three digits start at pos.
bool IsGroup(std::string_view s, std::size_t pos) {
    if (pos + 3 > s.size()) return false;
    for (std::size_t k = pos; k < pos + 3; ++k)
        if (!IsDigit(s[k])) return false;
    return pos + 3 == s.size() || !IsDigit(s[pos + 3]);
}

} // namespace

double LeadingNumber(std::string_view text) {
    LeadingReader in(text);
    std::string canonical;
    const char sign = in.Peek();
    if (sign == '+' || sign == '-') {
        if (sign == '-') canonical += '-';
        in.Next();
    }
    bool digits = in.Digits(canonical);
    if (in.Peek() == '.') {
        canonical += '.';
        in.Next();
        digits = in.Digits(canonical) || digits;
    }
    if (!digits) return 0.0;
    const char e = in.Peek();
    if (e == 'e' || e == 'E' || e == 'd' || e == 'D') {
        in.Next();
        std::string exponent = "e";
        const char expSign = in.Peek();
        if (expSign == '+' || expSign == '-') {
            if (expSign == '-') exponent += '-';
            in.Next();
        }
        // An exponent mark without digits ends the number before the mark.
        if (in.Digits(exponent)) canonical += exponent;
    }
    return DecimalValue(canonical);
}

std::optional<double> ParseNumber(std::string_view text, const NumberFormat& format) {
    const std::string_view s = TrimAny(text, " \t\r\n");
    const char thousands = format.thousands == format.decimal ? '\0' : format.thousands;
    std::string canonical;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') canonical += '-';
        ++i;
    }
    bool digits = false;
    for (; i < s.size(); ++i) {
        if (IsDigit(s[i])) {
            canonical += s[i];
            digits = true;
        } else if (thousands != '\0' && s[i] == thousands && digits && IsGroup(s, i + 1)) {
            // A thousands separator stands after a digit and before a group of three.
        } else {
            break;
        }
    }
    if (i < s.size() && s[i] == format.decimal) {
        canonical += '.';
        for (++i; i < s.size() && IsDigit(s[i]); ++i) {
            canonical += s[i];
            digits = true;
        }
    }
    if (!digits) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        canonical += 'e';
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            if (s[i] == '-') canonical += '-';
            ++i;
        }
        bool exponentDigits = false;
        for (; i < s.size() && IsDigit(s[i]); ++i) {
            canonical += s[i];
            exponentDigits = true;
        }
        if (!exponentDigits) return std::nullopt;
    }
    if (i != s.size()) return std::nullopt;
    const double value = DecimalValue(canonical);
    if (std::isinf(value)) return std::nullopt;
    return value;
}

bool IsNumeric(std::string_view text, const NumberFormat& format) {
    return ParseNumber(text, format).has_value();
}

double RoundHalfEven(double value) {
    if (!std::isfinite(value)) return value;
    const double below = std::floor(value);
    const double rest = value - below;
    if (rest < 0.5) return below;
    if (rest > 0.5) return below + 1.0;
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

namespace {

template <typename Int> std::optional<Int> ToInteger(double value) {
    const double rounded = RoundHalfEven(value);
    // NaN fails both comparisons and so is out of range as well.
    if (!(rounded >= static_cast<double>(std::numeric_limits<Int>::min()) &&
          rounded <= static_cast<double>(std::numeric_limits<Int>::max())))
        return std::nullopt;
    return static_cast<Int>(rounded);
}

} // namespace

std::optional<std::int16_t> ToInt16(double value) {
    return ToInteger<std::int16_t>(value);
}

std::optional<std::int32_t> ToInt32(double value) {
    return ToInteger<std::int32_t>(value);
}

float PercentToFactor(std::int16_t percent) {
    return static_cast<float>(static_cast<double>(percent) / 100.0);
}

} // namespace zelvaro
