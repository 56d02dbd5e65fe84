#pragma once
// Conversions between text and numbers. They differ on purpose: settings are
// read leniently from their leading characters, while typed input must be a
// number as a whole in the user's own notation.

#include <cstdint>
#include <optional>
#include <string_view>

namespace zelvaro {

// The separators of the user's number notation.
struct NumberFormat {
    char decimal = '.';
    // '\0' when the notation has no thousands separator. Where it is used, it
    // stands after a digit and before a group of exactly three digits.
    char thousands = ',';
};

// Reads the number at the start of a text: blanks, tabs and line feeds are
// skipped wherever they stand, "." is the decimal point in every locale, E or
// D starts an exponent, and reading stops at the first character that cannot
// continue the number. A text that does not begin with a number reads as 0; a
// number too large for a double reads as an infinity of its sign.
double LeadingNumber(std::string_view text);

// Converts a whole text in the given notation, or nothing when any of it is
// not part of the number (or the number is beyond the range of a double).
std::optional<double> ParseNumber(std::string_view text, const NumberFormat& format);

bool IsNumeric(std::string_view text, const NumberFormat& format);

// To the nearest integer, halves to the even neighbour, whatever the current
// floating-point rounding mode.
double RoundHalfEven(double value);

// Rounded half to even; nothing when the result lies outside the type.
std::optional<std::int16_t> ToInt16(double value);
std::optional<std::int32_t> ToInt32(double value);

// A percentage as a single-precision factor: divided in double precision,
// then rounded once to float.
float PercentToFactor(std::int16_t percent);

} // namespace zelvaro
