#include "support/numeric_text.h"

#include "support/decimal_to_double.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace zelvaro {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Far beyond any double's range, so that a huge exponent stays huge without
// overflowing the count.
constexpr std::int64_t kExponentLimit = 1'000'000'000;

void AddToExponent(std::int64_t& exponent, std::int64_t amount) {
    exponent += amount;
    if (exponent > kExponentLimit) exponent = kExponentLimit;
    if (exponent < -kExponentLimit) exponent = -kExponentLimit;
}

// A number read from text: its significant digits, its power of ten and its
// sign, converted once at the end.
struct Decimal {
    bool negative = false;
    std::string digits;
    std::int64_t exponent = 0;

    double Value() const { return DecimalToDouble(negative, digits, exponent); }
};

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

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The user's notation as the platform's conversion reads it. Separators may
// stand anywhere after the first digit, and a sign may also trail the number.
class LocaleReader {
public:
    LocaleReader(std::string_view text, const NumberFormat& format)
        : text_(text), decimal_(format.decimal),
          // A thousands separator equal to the decimal point is no separator.
          thousands_(format.thousands == format.decimal ? '\0' : format.thousands),
          spaceGroups_(format.spaceGroups) {}

    std::optional<Decimal> Read() {
        // Only blanks, signs, digits, the two separators and the exponent mark
        // make up a number here; anything else never does.
        for (char c : text_)
            if (!IsBlank(c) && !IsDigit(c) && c != '+' && c != '-' && c != 'e' && c != 'E' &&
                !IsDecimal(c) && !IsThousands(c))
                return std::nullopt;
        if (!Leading()) return std::nullopt;
        Body();
        if (inExponent_) return std::nullopt; // an exponent mark without digits
        Trailing();
        if (pos_ != text_.size() || !anyDigit_) return std::nullopt;
        return number_;
    }

private:
    bool IsDecimal(char c) const { return c == decimal_; }
    bool IsThousands(char c) const {
        return (thousands_ != '\0' && c == thousands_) || (spaceGroups_ && c == ' ');
    }
    bool AtEnd() const { return pos_ >= text_.size(); }
    char Here() const { return text_[pos_]; }

    // Zeros before the first significant digit only count as a number.
    void SkipZeros(bool afterPoint) {
        while (!AtEnd() && Here() == '0') {
            anyDigit_ = true;
            if (afterPoint) AddToExponent(number_.exponent, -1);
            ++pos_;
        }
    }

    void TakePoint() {
        point_ = true;
        ++pos_;
        if (number_.digits.empty()) SkipZeros(true);
    }

    // Blanks and at most one sign of each kind, in any order; a decimal point
    // ends this part. False when a thousands separator comes first.
    bool Leading() {
        while (!AtEnd()) {
            const char c = Here();
            if (IsDecimal(c)) {
                TakePoint();
                break;
            }
            if (IsBlank(c)) {
                ++pos_;
            } else if (IsThousands(c)) {
                return false;
            } else if (c == '+' && !leadingPlus_) {
                leadingPlus_ = true;
                ++pos_;
            } else if (c == '-' && !leadingMinus_) {
                leadingMinus_ = true;
                number_.negative = true;
                ++pos_;
            } else {
                break;
            }
        }
        if (!point_) SkipZeros(false);
        return true;
    }

    // Digits, separators, one decimal point and one exponent. Thousands
    // separators are taken anywhere, even after the exponent, and digits
    // after an exponent join the number's own digits.
    void Body() {
        while (!AtEnd()) {
            const char c = Here();
            if (IsDigit(c) && inExponent_) {
                std::int64_t value = 0;
                for (; !AtEnd() && IsDigit(Here()); ++pos_)
                    value = std::min<std::int64_t>(value * 10 + (Here() - '0'), kExponentLimit);
                AddToExponent(number_.exponent, negativeExponent_ ? -value : value);
                inExponent_ = false;
                continue;
            }
            if (IsDigit(c)) {
                number_.digits += c;
                anyDigit_ = true;
                if (point_) AddToExponent(number_.exponent, -1);
            } else if (IsThousands(c)) {
            } else if (IsDecimal(c) && !point_ && !exponent_) {
                TakePoint();
                continue;
            } else if ((c == 'e' || c == 'E') && !exponent_) {
                exponent_ = true;
                inExponent_ = true;
            } else if (inExponent_ && c == '+') {
            } else if (inExponent_ && c == '-') {
                negativeExponent_ = true;
            } else {
                return;
            }
            ++pos_;
        }
    }

    // Thousands separators, blanks and signs of the kinds not given before.
    void Trailing() {
        while (!AtEnd()) {
            const char c = Here();
            if (IsThousands(c) || IsBlank(c) || (c == '+' && !leadingPlus_)) {
                ++pos_;
            } else if (c == '-' && !leadingMinus_) {
                number_.negative = true;
                ++pos_;
            } else {
                return;
            }
        }
    }

    std::string_view text_;
    char decimal_;
    char thousands_;
    bool spaceGroups_;
    std::size_t pos_ = 0;
    Decimal number_;
    bool anyDigit_ = false;
    bool point_ = false;
    bool exponent_ = false;
    bool inExponent_ = false;
    bool negativeExponent_ = false;
    bool leadingPlus_ = false;
    bool leadingMinus_ = false;
};

} // namespace

double LeadingNumber(std::string_view text) {
    LeadingReader in(text);
    Decimal number;
    const char sign = in.Peek();
    if (sign == '+' || sign == '-') {
        number.negative = sign == '-';
        in.Next();
    }
    bool digits = in.Digits(number.digits);
    if (in.Peek() == '.') {
        in.Next();
        const std::size_t before = number.digits.size();
        digits = in.Digits(number.digits) || digits;
        number.exponent = -static_cast<std::int64_t>(number.digits.size() - before);
    }
    if (!digits) return 0.0;
    const char e = in.Peek();
    if (e == 'e' || e == 'E' || e == 'd' || e == 'D') {
        in.Next();
        const char expSign = in.Peek();
        const bool negative = expSign == '-';
        if (expSign == '+' || expSign == '-') in.Next();
        // An exponent mark without digits ends the number before the mark.
        std::int64_t value = 0;
        for (char c = in.Peek(); IsDigit(c); c = in.Peek()) {
            value = std::min<std::int64_t>(value * 10 + (c - '0'), kExponentLimit);
            in.Next();
        }
        AddToExponent(number.exponent, negative ? -value : value);
    }
    return number.Value();
}

std::optional<double> ParseNumber(std::string_view text, const NumberFormat& format) {
    const std::optional<Decimal> number = LocaleReader(text, format).Read();
    if (!number) return std::nullopt;
    const double value = number->Value();
    // Beyond the range of a double the platform reports an overflow.
    if (std::isinf(value)) return std::nullopt;
    return value;
}

bool IsNumeric(std::string_view text, const NumberFormat& format) {
    return ParseNumber(text, format).has_value();
}

double RoundHalfEven(double value) {
    double below;
    if (value > -2147483648.0 && value < 2147483648.0 && value != 0) {
        // Converting to a 32-bit integer cuts the fraction off exactly, and
        // on i686 costs far less than floor's call (the banner rounds every
        // one of its pixels).
        below = static_cast<double>(static_cast<std::int32_t>(value));
        if (below > value) below -= 1.0;
    } else {
        // Zero keeps its sign, as floor keeps it.
        if (!std::isfinite(value)) return value;
        below = std::floor(value);
    }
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
