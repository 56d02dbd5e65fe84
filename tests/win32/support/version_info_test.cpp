#include "support/version_info_win32.h"
#include "support/version_text.h"

#include <gtest/gtest.h>

namespace zelvaro {
namespace {

// The test program carries the block of version_test.rc: 2.19.7.20.
TEST(ReadOwnVersionInfo, ReadsTheRunningProgramsOwnBlock) {
    const VersionInfo info = ReadOwnVersionInfo();
    EXPECT_EQ(info.major, 2);
    EXPECT_EQ(info.minor, 19);
    EXPECT_EQ(info.revision, 20) << "the fourth number, not the third";
    EXPECT_EQ(info.productName, "Zelvaro Test");
    EXPECT_EQ(info.legalCopyright, "https://zelvaro.example/test");
}

TEST(ReadOwnVersionInfo, GivesTheVersionTextOfTheBlock) {
    const VersionInfo info = ReadOwnVersionInfo();
    EXPECT_EQ(info.productName + " " + VersionText(info.major, info.minor, info.revision),
              "Zelvaro Test V.3.11 Beta");
}

} // namespace
} // namespace zelvaro
