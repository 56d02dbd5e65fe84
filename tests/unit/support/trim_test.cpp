#include "support/trim.h"

#include <gtest/gtest.h>

#include <string>

namespace zelvaro {
namespace {

TEST(TrimAny, RemovesTheGivenCharactersAtBothEndsOnly) {
    using namespace std::string_literals;
    struct Case {
        std::string text;
        std::string blanks;
        std::string expected;
    };
    const Case cases[] = {
        {"", " \t", ""},
        {"   ", " \t", ""},
        {" \t a b \t ", " \t", "a b"},
        {"\r\nx\r\n", " \t", "\r\nx\r\n"},
        {"\r\nx\r\n", "\r\n", "x"},
        {"x", " ", "x"},
        {" x", "", " x"},
        {"\0x\0"s, "\0"s, "x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TrimAny(c.text, c.blanks), c.expected) << testing::PrintToString(c.text);
    }
}

} // namespace
} // namespace zelvaro
