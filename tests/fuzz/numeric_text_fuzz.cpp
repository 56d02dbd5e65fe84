// Arbitrary bytes into the number conversions: the first two bytes are the
// notation's decimal and thousands separators, the rest is the text. The text
// is read in the usual notation as well.
#include "support/numeric_text.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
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

void CheckText(std::string_view text, const zelvaro::NumberFormat& format) {
    const std::optional<double> parsed = zelvaro::ParseNumber(text, format);
    Require(zelvaro::IsNumeric(text, format) == parsed.has_value());
    if (parsed) {
        Require(std::isfinite(*parsed));
        CheckRounding(*parsed);
    }
    const double leading = zelvaro::LeadingNumber(text);
    Require(!std::isnan(leading));
    CheckRounding(leading);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    CheckText(all, zelvaro::NumberFormat{});
    if (size >= 2) CheckText(all.substr(2), zelvaro::NumberFormat{all[0], all[1]});
    return 0;
}
