#include "support/mod_cursor.h"

#include <gtest/gtest.h>

namespace zelvaro {
namespace {

TEST(CutAtNull, KeepsTheTextBeforeTheFirstNulAndNothingWithoutOne) {
    using namespace std::string_literals;
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"", ""},
        {"abc", ""},
        {"abc\0"s, "abc"},
        {"abc\0def"s, "abc"},
        {"ab\0c\0d"s, "ab"},
        {"\0abc"s, ""},
        {std::string(260, '\0'), ""},
        {"C:\\Temp\\\0\0\0\0"s, "C:\\Temp\\"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CutAtNull(c.text), c.expected) << testing::PrintToString(c.text);
    }
}

TEST(AlwaysZero, IgnoresWhateverItIsGiven) {
    EXPECT_EQ(AlwaysZero(1, 2, 3), 0);
    EXPECT_EQ(AlwaysZero(-7, std::string("x"), 2.5), 0);
    static_assert(AlwaysZero(0, 0, 0) == 0);
}

} // namespace
} // namespace zelvaro
