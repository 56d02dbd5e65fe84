// The INI file as bytes on disk: a file longer than one read is read whole,
// and a write changes the one line and leaves every other byte as it was.
#include <gtest/gtest.h>

#include "settings/ini_file.h"
#include "settings/utf8_path.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace zelvaro {
namespace {

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Random, as another process running the same test (another build's
        // run) may well have the fixture at the same address.
        std::random_device random;
        folder = std::filesystem::temp_directory_path() /
                 ("zelvaro-ini-" + std::to_string(random()) + "-" + std::to_string(random()));
        std::filesystem::create_directories(folder);
        path = Utf8FromPath(folder / "zelvaro.ini");
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    void Put(const std::string& bytes) const {
        std::ofstream(PathFromUtf8(path), std::ios::binary) << bytes;
    }
    std::string Get() const {
        std::ifstream in(PathFromUtf8(path), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path folder;
    std::string path;
};

struct LongFile {
    const char* name;
    std::size_t filler; // bytes of comment lines before the section
};

TEST_F(IniFileTest, AFileOfManyReadsIsReadAndWrittenWhole) {
    const LongFile cases[] = {{"short", 10}, {"one read", 4090}, {"many reads", 50000}};
    for (const LongFile& c : cases) {
        SCOPED_TRACE(c.name);
        std::string comments;
        while (comments.size() < c.filler)
            comments += "; " + std::string(60, 'x') + "\r\n";
        // The last line has no line feed, and the key sits at the file's end.
        Put(comments + "[Settings]\r\nCHK0=1\r\nSPEED=30");
        EXPECT_EQ(ReadIniString("Settings", "SPEED", "-", path), "30");
        EXPECT_EQ(ReadIniString("Settings", "CHK0", "-", path), "1");
        ASSERT_TRUE(WriteIniString("Settings", "CHK0", "0", path));
        EXPECT_EQ(Get(), comments + "[Settings]\r\nCHK0=0\r\nSPEED=30");
    }
}

TEST_F(IniFileTest, NoFileReadsAsTheDefaultAndIsMadeByAWrite) {
    EXPECT_EQ(ReadIniString("Settings", "SPEED", "7", path), "7");
    ASSERT_TRUE(WriteIniString("Settings", "SPEED", "25", path));
    EXPECT_EQ(Get(), "[Settings]\r\nSPEED=25\r\n");
    // A folder where the file should be is neither read nor written over.
    const std::string inFolder = Utf8FromPath(folder / "sub");
    std::filesystem::create_directories(folder / "sub");
    EXPECT_EQ(ReadIniString("Settings", "SPEED", "7", inFolder), "7");
    EXPECT_FALSE(WriteIniString("Settings", "SPEED", "25", inFolder));
}

} // namespace
} // namespace zelvaro
