#include "support/number_format_win32.h"

namespace zelvaro {
namespace {

constexpr wchar_t kNoBreakSpace = 0x00A0;

// The first character of a locale field; `fallback` when the call fails,
// and 0 when the field is empty.
wchar_t LocaleChar(LCID locale, LCTYPE field, wchar_t fallback) {
    wchar_t buffer[8] = {};
    if (GetLocaleInfoW(locale, field, buffer, sizeof buffer / sizeof buffer[0]) == 0)
        return fallback;
    return buffer[0];
}

// The character in the ANSI code page, or '\0' where it has none: then no
// character of an ANSI text can be that separator.
char AnsiChar(wchar_t c) {
    if (c == 0) return '\0';
    char out[4] = {};
    BOOL lossy = FALSE;
    const int n =
        WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, &c, 1, out, sizeof out, nullptr, &lossy);
    return n == 1 && !lossy ? out[0] : '\0';
}

} // namespace

NumberFormat NumberFormatOf(LCID locale) {
    const NumberFormat defaults;
    NumberFormat format;
    const wchar_t decimal =
        LocaleChar(locale, LOCALE_SDECIMAL, static_cast<wchar_t>(defaults.decimal));
    format.decimal = AnsiChar(decimal);
    // A number needs a decimal point; an empty one would make every point text.
    if (format.decimal == '\0') format.decimal = defaults.decimal;
    const wchar_t thousands =
        LocaleChar(locale, LOCALE_STHOUSAND, static_cast<wchar_t>(defaults.thousands));
    format.thousands = AnsiChar(thousands);
    // Where numbers are grouped with a no-break space, the conversion takes a
    // plain space for it too: that is what people type.
    format.spaceGroups = thousands == kNoBreakSpace;
    return format;
}

NumberFormat CurrentNumberFormat() {
    return NumberFormatOf(LOCALE_USER_DEFAULT);
}

} // namespace zelvaro
