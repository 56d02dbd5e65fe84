// Where the Linux program keeps its files as the session's folders vary: a
// runtime folder that is missing, not the user's alone or holding another
// user's lock gives way to a private one of the user's, and without $HOME
// the password database names the home.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>

#include <gtest/gtest.h>

#include "settings/settings_platform_linux.h"

namespace zelvaro {
namespace {

namespace fs = std::filesystem;

// Someone else: files the test gives this owner are another user's.
constexpr uid_t kOtherUser = 54321;

// Only the root is stored and the four paths are worked out from it on each call. None of them
// creates anything on disk.
struct Folders {
    fs::path root;
    fs::path run() const { return root / "run"; }
    fs::path cache() const { return root / "cache"; }
    fs::path config() const { return root / "config"; }
    fs::path tmp() const { return root / "tmp"; }
};

// One row of the table below. The test first makes a good runtime folder, then lets arrange spoil
// it or prepare the cache folder.
struct FolderCase {
    // Becomes part of both the test's name and its folder's name, so it must be unique and hold
    // only letters, digits and underscores, as GoogleTest asks.
    const char* name;
    // Makes the session's folders under the test's root.
    std::function<void(const Folders&)> arrange;
    // False leaves XDG_RUNTIME_DIR unset, although the run folder still exists on disk.
    bool runtimeSet;
    // Where the runtime folder must end: "run", "cache" (its zelvaro folder)
    // or "tmp" ($TMPDIR/zelvaro-UID).
    const char* expected;
    const char* noticeNames; // what the one-line notice must name; "" for no notice
};

// Leaves an empty file whose user and group ids are both owner. The parent folder must exist: if
// the file can't be made, the failed chown reports it. A failed ASSERT leaves only this helper,
// and the test goes on, marked as failed.
void Touch(const fs::path& path, uid_t owner) {
    std::ofstream(path) << "";
    ASSERT_EQ(chown(path.c_str(), owner, owner), 0);
}

// Also works on a folder that is already there, which is how a case changes the run folder the
// test has just made.
void MakeFolder(const fs::path& path, mode_t mode, uid_t owner) {
    fs::create_directories(path);
    // The mode is set apart from the creation because the umask trims what create_directories
    // makes: under 022, a wanted 0777 would come out as 0755.
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
    ASSERT_EQ(chown(path.c_str(), owner, owner), 0);
}

// Sets the variables for one test and puts back what was there.
class Environment {
public:
    void Set(const char* name, const std::optional<std::string>& value) {
        // Only the first Set of a name saves the old value. A second one would otherwise save the
        // test's own value and restore that.
        if (!saved_.count(name)) {
            const char* old = std::getenv(name);
            // The value is copied now, since the pointer from getenv may not outlive the setenv
            // below.
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~Environment() {
        for (const auto& [name, value] : saved_)
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
    }

private:
    // An entry holding nullopt is a variable that was not set before, so the destructor unsets it
    // instead of leaving it empty.
    std::map<std::string, std::optional<std::string>> saved_;
};

class FolderChoiceTest : public ::testing::TestWithParam<FolderCase> {
protected:
    // The process id and case name keep parallel runs apart. The root is found before the test
    // changes TMPDIR, so it lies under the machine's temporary folder. The cache and config
    // folders are left unmade.
    FolderChoiceTest() {
        folders.root = fs::temp_directory_path() /
                       ("zelvaro-folders-" + std::to_string(getpid()) + "-" + GetParam().name);
        fs::remove_all(folders.root);
        fs::create_directories(folders.root);
        fs::create_directories(folders.tmp());
    }
    // Runs after the test's body, so the environment is already restored. remove_all deletes a
    // link itself and leaves its target alone.
    ~FolderChoiceTest() override { fs::remove_all(folders.root); }
    Folders folders;
};

// Each case arranges the folders, points the variables at them, asks for the choice once, then
// checks the chosen path, the folder's state on disk and the notice.
TEST_P(FolderChoiceTest, TheRuntimeFolderIsAPrivateOneOfTheUsersOwn) {
    // Files of another user's are made by root.
    if (geteuid() != 0) GTEST_SKIP() << "another user's files can only be made as root";
    const FolderCase& c = GetParam();
    MakeFolder(folders.run(), 0700, geteuid());
    c.arrange(folders);
    // Being local, it puts the variables back even when an ASSERT returns early.
    Environment env;
    env.Set("XDG_RUNTIME_DIR", c.runtimeSet ? std::optional(folders.run().string()) : std::nullopt);
    env.Set("XDG_CACHE_HOME", folders.cache().string());
    env.Set("XDG_CONFIG_HOME", folders.config().string());
    env.Set("TMPDIR", folders.tmp().string());
    const LinuxFolders chosen = LinuxFolders::FromEnvironment();

    const std::map<std::string, fs::path> places = {
        {"run", folders.run()},
        {"cache", folders.cache() / "zelvaro"},
        {"tmp", folders.tmp() / ("zelvaro-" + std::to_string(geteuid()))}};
    // at() throws on a mistyped key, where operator[] would not compile on this const map.
    const std::string expected = places.at(c.expected).string();
    EXPECT_EQ(chosen.runtime, expected);
    struct stat info {};
    // lstat does not follow a link, so a link to a good folder fails the directory check below.
    ASSERT_EQ(lstat(chosen.runtime.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_uid, geteuid());
    // No bit for group or others may be left: 0755 & 077 is 055 and fails, 0700 gives 0. The 0755
    // cache folder must therefore have been narrowed by the call.
    EXPECT_EQ(info.st_mode & 077, 0u) << std::oct << info.st_mode;
    if (*c.noticeNames == '\0') {
        EXPECT_EQ(chosen.notice, "");
    } else {
        EXPECT_NE(chosen.notice.find(c.noticeNames), std::string::npos) << chosen.notice;
        EXPECT_NE(chosen.notice.find(chosen.runtime), std::string::npos) << chosen.notice;
        // With a start position of 0, rfind can match only at the beginning, so this is a prefix
        // check.
        EXPECT_EQ(chosen.notice.rfind("zelvaro: ", 0), 0u) << chosen.notice;
        EXPECT_EQ(chosen.notice.find('\n'), std::string::npos);
    }
    // Checked in every case: falling back to another runtime folder must not move the
    // configuration folder.
    EXPECT_EQ(chosen.config, folders.config().string());
}

const auto kNothing = [](const Folders&) {};

// The cases walk down the order of choice: a usable runtime folder stays, a bad or unset one gives
// way to the cache folder, and a bad cache folder gives way to the temporary one. A missing
// runtime folder is simply made again, without a notice.
INSTANTIATE_TEST_SUITE_P(
    Sessions, FolderChoiceTest,
    ::testing::Values(
        FolderCase{"private_runtime_folder", kNothing, true, "run", ""},
        FolderCase{"runtime_folder_with_our_own_files",
                   [](const Folders& f) {
                       // Files of the user's own must not count against the folder; the later
                       // cases change only the owner.
                       Touch(f.run() / "zelvaro.lock", geteuid());
                       Touch(f.run() / "zelvaro-cache.ini", geteuid());
                   },
                   true, "run", ""},
        FolderCase{"no_runtime_folder", kNothing, false, "cache", "XDG_RUNTIME_DIR"},
        FolderCase{"runtime_folder_of_another_user",
                   [](const Folders& f) { MakeFolder(f.run(), 0755, kOtherUser); }, true, "cache",
                   "belongs to another user"},
        FolderCase{"runtime_folder_others_may_write",
                   [](const Folders& f) { MakeFolder(f.run(), 0777, geteuid()); }, true, "cache",
                   "written by other users"},
        FolderCase{"runtime_folder_gone_is_made_again",
                   [](const Folders& f) { fs::remove(f.run()); }, true, "run", ""},
        FolderCase{"runtime_folder_that_cannot_be_made",
                   [](const Folders& f) {
                       // A plain file takes the folder's place, which stops even root from making
                       // a folder there; permissions would not.
                       fs::remove(f.run());
                       Touch(f.run(), geteuid());
                   },
                   true, "cache", "cannot be opened"},
        FolderCase{"lock_of_another_user",
                   [](const Folders& f) { Touch(f.run() / "zelvaro.lock", kOtherUser); }, true,
                   "cache", "zelvaro.lock belongs to another user"},
        FolderCase{"socket_of_another_user",
                   [](const Folders& f) { Touch(f.run() / "zelvaro.socket", kOtherUser); }, true,
                   "cache", "zelvaro.socket belongs to another user"},
        FolderCase{"working_copy_of_another_user",
                   [](const Folders& f) { Touch(f.run() / "zelvaro-cache.ini", kOtherUser); }, true,
                   "cache", "zelvaro-cache.ini belongs to another user"},
        FolderCase{"wide_cache_folder_is_narrowed",
                   [](const Folders& f) { MakeFolder(f.cache() / "zelvaro", 0755, geteuid()); },
                   false, "cache", "XDG_RUNTIME_DIR"},
        FolderCase{"cache_folder_of_another_user",
                   [](const Folders& f) { MakeFolder(f.cache() / "zelvaro", 0700, kOtherUser); },
                   false, "tmp", "XDG_RUNTIME_DIR"},
        FolderCase{"cache_folder_is_a_link",
                   [](const Folders& f) {
                       fs::create_directories(f.cache());
                       // The link leads to a private folder of the user's own, so being a link is
                       // the only thing that can rule it out.
                       fs::create_directory_symlink(f.run(), f.cache() / "zelvaro");
                   },
                   false, "tmp", "XDG_RUNTIME_DIR"},
        FolderCase{"cache_folder_holds_a_lock_of_another_user",
                   [](const Folders& f) {
                       // The folder itself passes, so only the lock inside it can send the choice
                       // on to the temporary folder.
                       MakeFolder(f.cache() / "zelvaro", 0700, geteuid());
                       Touch(f.cache() / "zelvaro" / "zelvaro.lock", kOtherUser);
                   },
                   false, "tmp", "XDG_RUNTIME_DIR"}),
    [](const auto& info) { return std::string(info.param.name); });

// For both variables nullopt means unset, which is tested apart from set but empty.
struct HomeCase {
    const char* name;
    std::optional<std::string> home;
    std::optional<std::string> configHome;
    // The configuration folder expected; "PASSWD" stands for the password
    // database's home followed by "/.config".
    std::string config;
};

class HomeTest : public ::testing::TestWithParam<HomeCase> {};

// Compares only the path's text, so the homes named in the cases need not exist. Unlike the test
// above, it does not ask for root.
TEST_P(HomeTest, TheConfigurationFolderIsNeverTheRoot) {
    const HomeCase& c = GetParam();
    const fs::path run =
        fs::temp_directory_path() / ("zelvaro-home-" + std::to_string(getpid()) + "-" + c.name);
    MakeFolder(run, 0700, geteuid());
    Environment env;
    // A private runtime folder, so that no fallback is made in the machine's folders.
    env.Set("XDG_RUNTIME_DIR", run.string());
    env.Set("HOME", c.home);
    env.Set("XDG_CONFIG_HOME", c.configHome);
    const passwd* entry = getpwuid(getuid());
    ASSERT_NE(entry, nullptr);
    // Copied into a string before FromEnvironment runs, since a further password lookup may
    // overwrite the entry. A home of /root, for example, gives /root/.config.
    const std::string expected =
        c.config == "PASSWD" ? std::string(entry->pw_dir) + "/.config" : c.config;
    // An empty home in the password database would make exactly this path, and the comparison
    // below would then prove nothing.
    ASSERT_NE(expected, "/.config");
    EXPECT_EQ(LinuxFolders::FromEnvironment().config, expected);
    fs::remove_all(run);
}

// An absolute XDG_CONFIG_HOME wins, and a relative one is passed over for $HOME/.config. A home
// that is unset, empty, relative or the root itself leads to the password database.
INSTANTIATE_TEST_SUITE_P(
    Homes, HomeTest,
    ::testing::Values(HomeCase{"config_home", "/home/a", "/home/a/conf", "/home/a/conf"},
                      HomeCase{"home_only", "/home/a", std::nullopt, "/home/a/.config"},
                      HomeCase{"relative_config_home", "/home/a", "conf", "/home/a/.config"},
                      HomeCase{"neither", std::nullopt, std::nullopt, "PASSWD"},
                      HomeCase{"both_empty", "", "", "PASSWD"},
                      HomeCase{"relative_home", "here", std::nullopt, "PASSWD"},
                      HomeCase{"root_as_home", "/", std::nullopt, "PASSWD"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zelvaro
