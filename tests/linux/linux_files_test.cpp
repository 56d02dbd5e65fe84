// The Linux files: zelvaro.ini in a private folder under the configuration
// folder, its working copy in the runtime folder, replaces that never leave a
// torn file, and the sign-in entry.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "app/autostart_linux.h"
#include "settings/settings_platform_linux.h"

namespace zelvaro {
namespace {

namespace fs = std::filesystem;

// Puts its own calls into the settings files' table while it lives: each call
// but a read is logged with the path it concerns, and once `room` is set,
// writes into files under `fullFolder` fail as on a full disk after that
// many more bytes.
class FileCallsSpy {
public:
    FileCallsSpy() : saved_(SettingsFileCalls()) {
        spy_ = this;
        FileCalls& calls = SettingsFileCalls();
        calls.open = [](const char* path, int flags, mode_t mode) {
            const int fd = spy_->saved_.open(path, flags, mode);
            if (fd >= 0) spy_->paths_[fd] = path;
            spy_->Log("open", fd);
            return fd;
        };
        calls.write = [](int fd, const void* data, std::size_t size) -> ssize_t {
            spy_->Log("write", fd);
            if (spy_->room && spy_->paths_[fd].starts_with(spy_->fullFolder)) {
                size = std::min(size, *spy_->room);
                if (size == 0) {
                    errno = ENOSPC;
                    return -1;
                }
                *spy_->room -= size;
            }
            return spy_->saved_.write(fd, data, size);
        };
        calls.reserve = [](int fd, off_t length) {
            spy_->Log("reserve", fd);
            if (spy_->room && spy_->paths_[fd].starts_with(spy_->fullFolder) &&
                static_cast<std::size_t>(length) > *spy_->room) {
                errno = ENOSPC;
                return -1;
            }
            return spy_->saved_.reserve(fd, length);
        };
        calls.fchmod = [](int fd, mode_t mode) { return spy_->Log("fchmod", fd).fchmod(fd, mode); };
        calls.ftruncate = [](int fd, off_t length) {
            return spy_->Log("ftruncate", fd).ftruncate(fd, length);
        };
        calls.fsync = [](int fd) { return spy_->Log("fsync", fd).fsync(fd); };
        calls.close = [](int fd) { return spy_->Log("close", fd).close(fd); };
        calls.rename = [](const char* from, const char* to) {
            spy_->log.push_back("rename " + std::string(from) + " " + to);
            return spy_->saved_.rename(from, to);
        };
        calls.unlink = [](const char* path) {
            spy_->log.push_back("unlink " + std::string(path));
            return spy_->saved_.unlink(path);
        };
    }
    ~FileCallsSpy() {
        SettingsFileCalls() = saved_;
        spy_ = nullptr;
    }
    FileCallsSpy(const FileCallsSpy&) = delete;
    FileCallsSpy& operator=(const FileCallsSpy&) = delete;

    // Where in the log the entry is, counted from `after`; the log's size
    // when it is not there.
    std::size_t Find(const std::string& entry, std::size_t after = 0) const {
        return static_cast<std::size_t>(
            std::find(log.begin() + static_cast<std::ptrdiff_t>(after), log.end(), entry) -
            log.begin());
    }

    std::vector<std::string> log;
    std::optional<std::size_t> room;
    std::string fullFolder = "/";

private:
    const FileCalls& Log(const char* call, int fd) {
        log.push_back(std::string(call) + " " + paths_[fd]);
        return saved_;
    }

    static inline FileCallsSpy* spy_ = nullptr;
    std::map<int, std::string> paths_;
    FileCalls saved_;
};

class LinuxFilesTest : public ::testing::Test {
protected:
    LinuxFilesTest() {
        root = fs::temp_directory_path() /
               ("zelvaro-linux-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "run");
        folders = {(root / "config").string(), (root / "run").string()};
        ini = root / "config" / "zelvaro" / "zelvaro.ini";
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
    // A private folder holding only a zelvaro.ini of that text.
    void FreshSettingsFile(const std::string& text) const {
        fs::remove_all(root / "config");
        fs::create_directories(ini.parent_path());
        Write(ini, text);
    }

    fs::path root;
    LinuxFolders folders;
    fs::path ini;
};

TEST_F(LinuxFilesTest, SettingsLiveInAPrivateFolderWithTheWorkingCopyInTheRuntimeFolder) {
    const auto store = MakeLinuxSettings(folders);
    store->WriteSetting("CHK1", "1", "Settings");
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

mode_t ModeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

TEST_F(LinuxFilesTest, AReplaceIsOnDiskBeforeItsNameAndTheNameBeforeItReturns) {
    struct Case {
        const char* label;
        bool existing; // a file to replace, else a new one
        bool linked;   // the destination is a link to a file in another folder
    };
    const Case cases[] = {
        {"a new file", false, false},
        {"a file replaced", true, false},
        {"a linked file replaced", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(root / "a");
        fs::remove_all(root / "b");
        fs::create_directories(root / "a");
        fs::create_directories(root / "b");
        const fs::path source = root / "source.ini";
        const fs::path destination = root / "a" / "zelvaro.ini";
        // The link's target as the link names it, from the link's folder.
        const fs::path real = c.linked ? root / "a" / ".." / "b" / "real.ini" : destination;
        Write(source, "[Settings]\r\nSPEED=30\r\n");
        if (c.existing) Write(real, "[Settings]\r\nSPEED=5\r\n");
        if (c.linked) fs::create_symlink("../b/real.ini", destination);

        FileCallsSpy spy;
        ASSERT_TRUE(CopyFileDurably(source.string(), destination.string()));
        const std::string temporary = real.string() + ".tmp";
        const std::size_t written = spy.Find("write " + temporary);
        const std::size_t synced = spy.Find("fsync " + temporary, written);
        const std::size_t closed = spy.Find("close " + temporary, synced);
        const std::size_t renamed = spy.Find("rename " + temporary + " " + real.string(), closed);
        const std::size_t folderSynced = spy.Find("fsync " + real.parent_path().string(), renamed);
        EXPECT_LT(folderSynced, spy.log.size()) << testing::PrintToString(spy.log);
        // Nothing is written into the temporary file after it was flushed.
        EXPECT_EQ(spy.Find("write " + temporary, synced), spy.log.size());
        EXPECT_EQ(Read(destination), "[Settings]\r\nSPEED=30\r\n");
        EXPECT_EQ(fs::is_symlink(destination), c.linked);
        EXPECT_FALSE(fs::exists(temporary));
        EXPECT_FALSE(fs::exists(destination.string() + ".tmp"));
    }
}

TEST_F(LinuxFilesTest, AFullDiskFailsAReplaceAndLeavesTheFileAsItWas) {
    const fs::path source = root / "source.ini";
    const fs::path destination = root / "destination.ini";
    const std::string settings = "[Settings]\r\nCHK0=1\r\nSPEED=30\r\nAUTOcLICKTIME=900\r\n";
    Write(source, std::string(200, ';') + "\r\n" + settings);
    for (const std::size_t room : {0u, 10u, 150u}) {
        SCOPED_TRACE(room);
        Write(destination, settings);
        FileCallsSpy spy;
        spy.room = room;
        EXPECT_FALSE(CopyFileDurably(source.string(), destination.string()));
        EXPECT_EQ(Read(destination), settings);
        EXPECT_FALSE(fs::exists(root / "destination.ini.tmp"));
    }
}

TEST_F(LinuxFilesTest, AProfileWriteOnAFullDiskFailsAndLeavesTheFileWhole) {
    const fs::path path = root / "run" / "zelvaro-cache.ini";
    const std::string settings = "[Settings]\r\nCHK0=1\r\nSPEED=30\r\nAUTOcLICKTIME=900\r\n";
    LinuxSettingsPlatform platform(folders);
    for (const std::size_t room : {std::size_t{0}, std::size_t{10}, settings.size()}) {
        SCOPED_TRACE(room);
        Write(path, settings);
        FileCallsSpy spy;
        spy.room = room;
        // One byte more than the file held: the disk cannot take it.
        EXPECT_FALSE(platform.WriteProfileValue("Settings", "SPEED", "300", path.string()));
        EXPECT_EQ(Read(path), settings);
        // A new file the disk cannot take is not left behind.
        EXPECT_FALSE(platform.WriteProfileValue("Settings", "SPEED", std::string(100, '7'),
                                                path.string() + "2"));
        EXPECT_FALSE(fs::exists(path.string() + "2"));
    }
}

TEST_F(LinuxFilesTest, AFullRuntimeFolderKeepsTheSettingsAndSavesTheChange) {
    struct Case {
        const char* label;
        bool fullAtStart; // else it fills up after the first write
    };
    const Case cases[] = {{"full at start", true}, {"fills up while running", false}};
    const std::string settings = "[Settings]\r\nCHK0=1\r\nSPEED=30\r\nAUTOcLICKTIME=900\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        FreshSettingsFile(settings);
        Write(root / "run" / "zelvaro-cache.ini", "");
        FileCallsSpy spy;
        spy.fullFolder = folders.runtime;
        if (c.fullAtStart) spy.room = 0;
        const auto store = MakeLinuxSettings(folders);
        EXPECT_EQ(store->ReadSetting("SPEED", "0", "Settings"), "30");
        store->WriteSetting("CHK1", "1", "Settings");
        spy.room = 0;
        store->WriteSetting("CHK2", "1", "Settings");
        store->BackupSettings();
        EXPECT_EQ(Read(ini), settings + "CHK1=1\r\nCHK2=1\r\n");
        // The working copy that the runtime folder could not take went to
        // the private folder.
        EXPECT_EQ(Read(root / "config" / "zelvaro" / "zelvaro-cache.ini"), Read(ini));
        EXPECT_EQ(Read(root / "run" / "zelvaro-cache.ini"),
                  c.fullAtStart ? "" : settings + "CHK1=1\r\n");
    }
}

TEST_F(LinuxFilesTest, ALinkedSettingsFileStaysALinkAndItsTargetTakesTheChange) {
    struct Case {
        const char* label;
        std::string target; // as the link names it
        bool dangling;      // the target is not there yet
    };
    const Case cases[] = {
        {"a relative link", "../../dotfiles/zelvaro.ini", false},
        {"an absolute link", (root / "dotfiles" / "zelvaro.ini").string(), false},
        {"a link to a file not there yet", "../../dotfiles/zelvaro.ini", true},
    };
    const fs::path real = root / "dotfiles" / "zelvaro.ini";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(root / "config");
        fs::remove_all(root / "dotfiles");
        fs::remove(root / "run" / "zelvaro-cache.ini");
        fs::create_directories(ini.parent_path());
        fs::create_directories(real.parent_path());
        if (!c.dangling) Write(real, "[Settings]\r\nSPEED=30\r\n");
        fs::create_symlink(c.target, ini);
        const auto store = MakeLinuxSettings(folders);
        EXPECT_EQ(store->ReadSetting("SPEED", "0", "Settings"), c.dangling ? "0" : "30");
        store->WriteSetting("CHK0", "1", "Settings");
        EXPECT_TRUE(fs::is_symlink(ini));
        EXPECT_EQ(fs::read_symlink(ini), c.target);
        EXPECT_EQ(Read(real),
                  c.dangling ? "[Settings]\r\nCHK0=1\r\n" : "[Settings]\r\nSPEED=30\r\nCHK0=1\r\n");
        EXPECT_EQ(std::distance(fs::directory_iterator(ini.parent_path()), {}), 1);
        EXPECT_EQ(std::distance(fs::directory_iterator(real.parent_path()), {}), 1);
    }
}

TEST_F(LinuxFilesTest, ASettingsFileKeepsItsModeAndOneMadeReadOnlyIsNotWritten) {
    struct Case {
        mode_t mode;
        bool written;
    };
    const Case cases[] = {{0600, true}, {0644, true}, {0660, true}, {0400, false}, {0444, false}};
    const std::string original = "[Settings]\r\nSPEED=30\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        FreshSettingsFile(original);
        ASSERT_EQ(chmod(ini.c_str(), c.mode), 0);
        const auto store = MakeLinuxSettings(folders);
        store->WriteSetting("SPEED", "40", "Settings");
        store->BackupSettings();
        EXPECT_EQ(Read(ini), c.written ? "[Settings]\r\nSPEED=40\r\n" : original);
        EXPECT_EQ(ModeOf(ini), c.mode);
        // A file left as it was keeps the change in the working copy for the run.
        EXPECT_EQ(store->ReadSetting("SPEED", "0", "Settings"), "40");
        EXPECT_EQ(std::distance(fs::directory_iterator(ini.parent_path()), {}), 1);
    }
    // The profile routine does not write a read-only file either.
    const fs::path locked = root / "locked.ini";
    Write(locked, original);
    ASSERT_EQ(chmod(locked.c_str(), 0400), 0);
    EXPECT_FALSE(LinuxSettingsPlatform(folders).WriteProfileValue("Settings", "SPEED", "40",
                                                                  locked.string()));
    EXPECT_EQ(Read(locked), original);
}

TEST_F(LinuxFilesTest, TheSignInEntryIsWrittenAndRemoved) {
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
