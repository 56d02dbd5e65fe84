#include "support/number_format_win32.h"

#include <windows.h>

namespace zelvaro {
namespace {

// The first character of a locale field; `fallback` when the call fails.
// A field that is read but empty means the notation has no such separator.
char LocaleChar(LCTYPE field, char fallback) {
    char buffer[8] = {};
    if (GetLocaleInfoA(LOCALE_USER_DEFAULT, field, buffer, sizeof buffer) == 0) return fallback;
    return buffer[0];
}

} // namespace

NumberFormat CurrentNumberFormat() {
    const NumberFormat defaults;
    NumberFormat format;
    format.decimal = LocaleChar(LOCALE_SDECIMAL, defaults.decimal);
    // A number needs a decimal point; an empty one would make every point text.
    if (format.decimal == '\0') format.decimal = defaults.decimal;
    format.thousands = LocaleChar(LOCALE_STHOUSAND, defaults.thousands);
    return format;
}

} // namespace zelvaro
