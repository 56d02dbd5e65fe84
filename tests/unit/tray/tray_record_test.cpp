/*
 * Checks that TrayTipField lays a text out as at most 63 characters, a NUL right after them, and
 * spaces to the end of the field.
 */
#include "tray/tray_record.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace zelvaro {
namespace {

struct TipCase {
    std::string text;
    std::size_t kept; // characters of the text before the NUL
    friend void PrintTo(const TipCase& c, std::ostream* os) { *os << c.text.size() << " chars"; }
};

class TrayTip : public testing::TestWithParam<TipCase> {};

TEST_P(TrayTip, KeepsAtMost63CharactersThenNulThenSpaces) {
    const TipCase& c = GetParam();
    const auto field = TrayTipField(c.text);
    EXPECT_EQ(std::string(field.begin(), field.begin() + static_cast<std::ptrdiff_t>(c.kept)),
              c.text.substr(0, c.kept));
    EXPECT_EQ(field[c.kept], '\0');
    // Starts one past the NUL: for "Zelvaro" the NUL is at 7, so spaces are expected from 8 on.
    for (std::size_t i = c.kept + 1; i < field.size(); ++i)
        EXPECT_EQ(field[i], ' ') << "at " << i;
}

// 62 and 63 characters fit whole; 64 and 200 are both cut to 63, which puts the NUL at index 63.
INSTANTIATE_TEST_SUITE_P(Lengths, TrayTip,
                         testing::Values(TipCase{"", 0}, TipCase{"Zelvaro", 7},
                                         TipCase{std::string(62, 'a'), 62},
                                         TipCase{std::string(63, 'b'), 63},
                                         TipCase{std::string(64, 'c'), 63},
                                         TipCase{std::string(200, 'd'), 63}));

} // namespace
} // namespace zelvaro
