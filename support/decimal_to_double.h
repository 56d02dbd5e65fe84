#pragma once
// Exact conversion of a decimal number to the nearest double, without the C
// library's conversions: they pull the locale machinery into the program.

#include <cstdint>
#include <string_view>

namespace zelvaro {

// The double nearest to digits x 10^exponent, halves to even, with the sign
// given. `digits` holds decimal digits only (leading zeros allowed). A value
// too large gives an infinity of its sign, one too small a zero of its sign.
double DecimalToDouble(bool negative, std::string_view digits, std::int64_t exponent);

} // namespace zelvaro
