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
    // '\0' when the notation has no thousands separator.
    char thousands = ',';
    // Whether a plain space separates thousands as well, as it does where the
    // separator is a no-break space.
    bool spaceGroups = false;
};

// Reads the number at the start of a text: blanks, tabs and line feeds are
// skipped wherever they stand, "." is the decimal point in every locale, E or
// D starts an exponent, and reading stops at the first character that cannot
// continue the number. A text that does not begin with a number reads as 0; a
// number too large for a double reads as an infinity of its sign.
double LeadingNumber(std::string_view text);

// Converts a whole text in the given notation as the platform's own
// locale-aware conversion reads it, or gives nothing where that conversion
// finds no number, or one beyond the range of a double. Blanks, a sign
// before or after the number, digits, the two separators and an exponent
// ("e" or "E", with its own sign) make up a number; thousands separators may
// stand anywhere after the first digit ("1,5" is 15, "750," is 750), but not
// before it. The value is the double nearest to the number the text names.
// A text holding any other character is no number.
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
