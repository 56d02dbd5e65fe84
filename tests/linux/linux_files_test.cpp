// The Linux files: zelvaro.ini in a private folder under the configuration
// folder, its working copy in the runtime folder, replaces that never leave a
// torn file, and the sign-in entry.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "app/autostart_linux.h"
#include "settings/settings_platform_linux.h"

namespace zelvaro {
namespace {

namespace fs = std::filesystem;

class LinuxFilesTest : public ::testing::Test {
protected:
    LinuxFilesTest() {
        root = fs::temp_directory_path() /
               ("zelvaro-linux-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "run");
        folders = {(root / "config").string(), (root / "run").string()};
    }
    ~LinuxFilesTest() override { fs::remove_all(root); }

    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void Write(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }

    fs::path root;
    LinuxFolders folders;
};

TEST_F(LinuxFilesTest, SettingsLiveInAPrivateFolderWithTheWorkingCopyInTheRuntimeFolder) {
    const auto store = MakeLinuxSettings(folders);
    store->WriteSetting("CHK1", "1", "Settings");
    const fs::path ini = root / "config" / "zelvaro" / "zelvaro.ini";
    EXPECT_EQ(Read(ini), "[Settings]\r\nCHK1=1\r\n");
    EXPECT_EQ(Read(root / "run" / "zelvaro-cache.ini"), "[Settings]\r\nCHK1=1\r\n");
    struct stat info {};
    ASSERT_EQ(stat((root / "config" / "zelvaro").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_FALSE(fs::exists(root / "config" / "zelvaro" / "zelvaro.ini.tmp"));
    // A second run reads what the first stored.
    EXPECT_EQ(MakeLinuxSettings(folders)->ReadSetting("CHK1", "0", "Settings"), "1");
}

TEST_F(LinuxFilesTest, WithoutARuntimeFolderTheWorkingCopyStaysInThePrivateFolder) {
    folders.runtime.clear();
    MakeLinuxSettings(folders)->WriteSetting("SPEED", "5", "Settings");
    EXPECT_TRUE(fs::exists(root / "config" / "zelvaro" / "zelvaro-cache.ini"));
    EXPECT_EQ(Read(root / "config" / "zelvaro" / "zelvaro.ini"), "[Settings]\r\nSPEED=5\r\n");
}

TEST_F(LinuxFilesTest, AReplaceTakesTheWholeSourceOrLeavesTheDestination) {
    const fs::path source = root / "source.ini";
    const fs::path destination = root / "destination.ini";
    Write(destination, "old");
    EXPECT_FALSE(CopyFileDurably((root / "missing").string(), destination.string()));
    EXPECT_EQ(Read(destination), "old");
    // A folder is no source either.
    EXPECT_FALSE(CopyFileDurably(root.string(), destination.string()));
    EXPECT_EQ(Read(destination), "old");
    const std::string big(200000, 'x');
    Write(source, big);
    EXPECT_TRUE(CopyFileDurably(source.string(), destination.string()));
    EXPECT_EQ(Read(destination), big);
    EXPECT_FALSE(fs::exists(root / "destination.ini.tmp"));
    // A destination in a missing folder fails and leaves no temporary file.
    EXPECT_FALSE(CopyFileDurably(source.string(), (root / "no" / "file").string()));
}

TEST_F(LinuxFilesTest, AReplaceLeavesADestinationThatHoldsTheSameBytesAsItIs) {
    const fs::path source = root / "source.ini";
    const fs::path destination = root / "destination.ini";
    const auto inode = [&] {
        struct stat info {};
        EXPECT_EQ(stat(destination.c_str(), &info), 0);
        return info.st_ino;
    };
    Write(source, "[Settings]\r\nA=1\r\n");
    Write(destination, "[Settings]\r\nA=1\r\n");
    const ino_t before = inode();
    EXPECT_TRUE(CopyFileDurably(source.string(), destination.string()));
    // A replace would have renamed another file over it.
    EXPECT_EQ(inode(), before);
    Write(source, "[Settings]\r\nA=2\r\n");
    EXPECT_TRUE(CopyFileDurably(source.string(), destination.string()));
    EXPECT_NE(inode(), before);
    EXPECT_EQ(Read(destination), "[Settings]\r\nA=2\r\n");
}

TEST_F(LinuxFilesTest, TheSignInEntryIsWrittenAndRemoved) {
    EXPECT_EQ(AutostartArgument("--autostart=1"), true);
    EXPECT_EQ(AutostartArgument("--autostart=0"), false);
    EXPECT_EQ(AutostartArgument("--autostart=2"), std::nullopt);
    EXPECT_EQ(AutostartArgument("--autostart"), std::nullopt);
    const fs::path entry = root / "config" / "autostart" / "zelvaro.desktop";
    ASSERT_TRUE(SetAutostart(true, folders.config, "/opt/my apps/zel\"varo"));
    const std::string text = Read(entry);
    EXPECT_NE(text.find("[Desktop Entry]\n"), std::string::npos);
    EXPECT_NE(text.find("\nTryExec=/opt/my apps/zel\"varo\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nExec=\"/opt/my apps/zel\\\\\"varo\"\n"), std::string::npos) << text;
    EXPECT_TRUE(SetAutostart(false, folders.config, ""));
    EXPECT_FALSE(fs::exists(entry));
    // Removing an entry that is not there is no failure.
    EXPECT_TRUE(SetAutostart(false, folders.config, ""));
}

// The entry names the program twice: TryExec, a plain string a desktop checks
// for an executable file before it starts anything, and Exec, a quoted
// argument. Both are string values, whose escapes are undone before Exec's
// quoting is read, so a backslash in Exec is written four times.
TEST(AutostartEntry, NamesTheProgramInTryExecAndExecWithTheirEscapes) {
    const struct {
        std::string program, tryExec, exec;
    } cases[] = {
        {"/usr/bin/zelvaro", "/usr/bin/zelvaro", "\"/usr/bin/zelvaro\""},
        {"/opt/my apps/zel\"varo", "/opt/my apps/zel\"varo", "\"/opt/my apps/zel\\\\\"varo\""},
        {"/home/a$b/`x`/100%/z", "/home/a$b/`x`/100%/z", "\"/home/a\\\\$b/\\\\`x\\\\`/100%%/z\""},
        {"/home/back\\slash/z", "/home/back\\\\slash/z", "\"/home/back\\\\\\\\slash/z\""},
        {"/tmp/new\nline\ttab/z", "/tmp/new\\nline\\ttab/z", "\"/tmp/new\\nline\\ttab/z\""},
    };
    for (const auto& c : cases) {
        std::istringstream entry(AutostartEntry(c.program));
        std::vector<std::string> lines;
        for (std::string line; std::getline(entry, line);)
            lines.push_back(line);
        // One line per key: no character of the path breaks one in two.
        ASSERT_EQ(lines.size(), 9u) << c.program;
        EXPECT_EQ(lines[0], "[Desktop Entry]");
        const auto value = [&](const std::string& key) {
            for (const std::string& line : lines)
                if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
            return std::string("(none)");
        };
        EXPECT_EQ(value("Type"), "Application") << c.program;
        EXPECT_EQ(value("TryExec"), c.tryExec) << c.program;
        EXPECT_EQ(value("Exec"), c.exec) << c.program;
    }
}

} // namespace
} // namespace zelvaro
