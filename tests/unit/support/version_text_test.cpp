#include "support/version_text.h"

#include <gtest/gtest.h>

namespace zelvaro {
namespace {

struct VersionCase {
    std::int16_t major;
    std::int16_t minor;
    std::int16_t revision;
    const char* text;
};

void PrintTo(const VersionCase& c, std::ostream* os) {
    *os << c.major << '.' << c.minor << " revision " << c.revision;
}

class VersionTextTest : public testing::TestWithParam<VersionCase> {};

TEST_P(VersionTextTest, ComposesTheShortVersion) {
    const VersionCase& c = GetParam();
    EXPECT_EQ(VersionText(c.major, c.minor, c.revision), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedResults, VersionTextTest,
    testing::Values(VersionCase{1, 5, 0, "V.1.5"}, VersionCase{1, 5, 5, "V.1.6 Beta"},
                    VersionCase{1, 5, 9, "V.1.6 Beta"}, VersionCase{1, 5, 10, "V.1.6"},
                    VersionCase{1, 5, 12, "V.1.7 Beta"}, VersionCase{1, 5, 20, "V.1.7 Beta"},
                    VersionCase{1, 5, 25, "V.1.7 Beta"}, VersionCase{1, 9, 0, "V.1.9"},
                    VersionCase{1, 9, 3, "V.2.0 Beta"}, VersionCase{1, 9, 10, "V.2.0"},
                    VersionCase{1, 12, 0, "V.2.2"}, VersionCase{1, 25, 0, "V.2.15"},
                    VersionCase{1, 19, 20, "V.2.11 Beta"}));

// Numbers a version block cannot give (unreadable ones count as 0) or that
// would overflow a 16-bit carry still give a plain decimal text.
INSTANTIATE_TEST_SUITE_P(Limits, VersionTextTest,
                         testing::Values(VersionCase{0, 0, 0, "V.0.0"},
                                         VersionCase{0, 0, 1, "V.0.1 Beta"},
                                         VersionCase{32767, 9, 1, "V.32768.0 Beta"},
                                         VersionCase{1, 32767, 5, "V.2.32758 Beta"},
                                         VersionCase{-1, -1, -1, "V.-1.-1"}));

} // namespace
} // namespace zelvaro
