#include "settings/mod_ini.h"

#include <gtest/gtest.h>

namespace zelvaro {
namespace {

using namespace std::string_literals;

TEST(TrimNull, KeepsWhatComesBeforeTheFirstNul) {
    struct Case {
        std::string text, expected;
    };
    const Case cases[] = {
        {"abc\0def"s, "abc"},
        {"\0abc"s, ""},
        {"abc", "abc"},
        {"", ""},
        {"a\0b\0c"s, "a"},
        {"abc\0"s, "abc"},
        {"C:\\Temp\\\0   "s, "C:\\Temp\\"},
        {std::string(260, ' '), std::string(260, ' ')},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ModINI::TrimNull(c.text), c.expected) << c.text;
}

} // namespace
} // namespace zelvaro
