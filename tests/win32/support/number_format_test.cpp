#include "support/number_format_win32.h"

#include <gtest/gtest.h>

#include <string>

#include <windows.h>

namespace zelvaro {
namespace {

// Whatever the user's locale is, a number the system formats in it must read
// back through the separators found for that locale.
TEST(CurrentNumberFormat, ReadsBackWhatTheSystemWritesInTheUsersLocale) {
    const NumberFormat format = CurrentNumberFormat();
    EXPECT_NE(format.decimal, '\0');
    struct Case {
        const char* plain;
        double value;
    };
    const Case cases[] = {{"1234567.25", 1234567.25}, {"-750.5", -750.5}, {"42", 42.0}};
    for (const Case& c : cases) {
        char formatted[64] = {};
        ASSERT_GT(
            GetNumberFormatA(LOCALE_USER_DEFAULT, 0, c.plain, nullptr, formatted, sizeof formatted),
            0);
        EXPECT_EQ(ParseNumber(formatted, format), c.value) << formatted;
    }
}

} // namespace
} // namespace zelvaro
