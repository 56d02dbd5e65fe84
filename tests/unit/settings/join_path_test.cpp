#include "settings/join_path.h"

#include <gtest/gtest.h>

namespace zelvaro {
namespace {

struct JoinCase {
    std::string folder, fileName, separator;
    std::string joined, folderAfter, fileNameAfter;
};

void PrintTo(const JoinCase& c, std::ostream* out) {
    *out << '"' << c.folder << "\" + \"" << c.fileName << "\" with \"" << c.separator << '"';
}

class JoinPathTest : public ::testing::TestWithParam<JoinCase> {};

TEST_P(JoinPathTest, JoinsAndShortensTheCallersTexts) {
    const JoinCase& c = GetParam();
    std::string folder = c.folder;
    std::string fileName = c.fileName;
    EXPECT_EQ(JoinPath(folder, fileName, c.separator), c.joined);
    EXPECT_EQ(folder, c.folderAfter);
    EXPECT_EQ(fileName, c.fileNameAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JoinPathTest,
    ::testing::Values(
        JoinCase{"C:\\Temp\\", "x.ini", "\\", "C:\\Temp\\x.ini", "C:\\Temp", "x.ini"},
        JoinCase{"C:\\Temp", "x.ini", "\\", "C:\\Temp\\x.ini", "C:\\Temp", "x.ini"},
        JoinCase{"C:\\", "x.ini", "\\", "C:\\x.ini", "C:", "x.ini"},
        JoinCase{"", "x.ini", "\\", "\\x.ini", "", "x.ini"},
        JoinCase{"C:\\Temp", "\\x.ini", "\\", "C:\\Temp\\x.ini", "C:\\Temp", "x.ini"},
        JoinCase{"C:\\Temp\\", "\\x.ini", "\\", "C:\\Temp\\x.ini", "C:\\Temp", "x.ini"},
        JoinCase{"C:\\Temp\\\\", "x.ini", "\\", "C:\\Temp\\\\x.ini", "C:\\Temp\\", "x.ini"},
        JoinCase{"C:\\Temp", "\\\\x.ini", "\\", "C:\\Temp\\\\x.ini", "C:\\Temp", "\\x.ini"},
        JoinCase{"C:\\Temp", "", "\\", "C:\\Temp\\", "C:\\Temp", ""},
        JoinCase{"\\", "\\", "\\", "\\", "", ""},
        JoinCase{"C:/Temp/", "x.ini", "\\", "C:/Temp/\\x.ini", "C:/Temp/", "x.ini"},
        JoinCase{"/tmp/", "/x.ini", "/", "/tmp/x.ini", "/tmp", "x.ini"},
        JoinCase{"dirab", "abx", "ab", "dirabababx", "dirab", "abx"},
        JoinCase{"dir", "x", "", "dirx", "dir", "x"}));

} // namespace
} // namespace zelvaro
