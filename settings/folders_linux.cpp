// Where the Linux program keeps its files: the configuration folder from the
// environment or the password database, and a runtime folder that only this
// user can write in, for the lock, the socket and the settings' working copy.
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "settings/settings_platform_linux.h"

namespace zelvaro {

namespace {

// A variable's value when it names an absolute folder, as the base
// directory rules ask; empty otherwise.
std::string AbsoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] == '/' ? value : "";
}

// The user's home as the password database gives it; empty without one.
std::string PasswordHome() {
    const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 4096);
    for (;;) {
        struct passwd entry {};
        struct passwd* found = nullptr;
        const int error = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found);
        if (error == ERANGE && buffer.size() < (1u << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (error != 0 || found == nullptr || found->pw_dir == nullptr) return {};
        return found->pw_dir[0] == '/' ? found->pw_dir : "";
    }
}

// Why `folder` cannot hold the program's lock, socket and working copy;
// empty when it can. A folder the program made (`made`) is never followed
// through a link and is narrowed to 0700 if it is wider; the session's own
// folder is taken as it is. A file of the program's there that belongs to
// someone else (left by a start under sudo) makes the folder unusable too.
std::string WhyNotPrivate(const std::string& folder, bool made) {
    const int fd =
        open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (made ? O_NOFOLLOW : 0));
    if (fd < 0) return folder + " cannot be opened";
    std::string why;
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        why = folder + " cannot be read";
    } else if (info.st_uid != geteuid()) {
        why = folder + " belongs to another user";
    } else if (made && (info.st_mode & 077) != 0 && fchmod(fd, 0700) != 0) {
        why = folder + " is open to other users";
    } else if (!made && (info.st_mode & 022) != 0) {
        why = folder + " may be written by other users";
    } else if (faccessat(fd, ".", W_OK | X_OK, AT_EACCESS) != 0) {
        why = folder + " is not writable";
    } else {
        for (const char* name : {"zelvaro.lock", "zelvaro.socket", "zelvaro-cache.ini"}) {
            struct stat file {};
            if (fstatat(fd, name, &file, AT_SYMLINK_NOFOLLOW) == 0 && file.st_uid != geteuid()) {
                why = folder + "/" + name + " belongs to another user";
                break;
            }
        }
    }
    close(fd);
    return why;
}

} // namespace

LinuxFolders LinuxFolders::FromEnvironment() {
    LinuxFolders folders;
    // The root folder is nobody's home: nothing of the program's goes there.
    std::string home = AbsoluteVariable("HOME");
    if (home.empty() || home == "/") home = PasswordHome();
    if (home == "/") home.clear();
    folders.config = AbsoluteVariable("XDG_CONFIG_HOME");
    if (folders.config.empty() && !home.empty()) folders.config = home + "/.config";

    const std::string session = AbsoluteVariable("XDG_RUNTIME_DIR");
    // A session folder that has gone is made again, as Qt makes it for its
    // own files: otherwise a later start would find it and run beside this one.
    if (!session.empty()) static_cast<void>(mkdir(session.c_str(), 0700));
    std::string why =
        session.empty() ? "$XDG_RUNTIME_DIR is not set" : WhyNotPrivate(session, false);
    if (why.empty()) {
        folders.runtime = session;
        return folders;
    }
    // A folder of the user's own instead: under the cache folder, else a
    // short one in $TMPDIR or /tmp, each made 0700 and checked before it is used.
    std::vector<std::string> candidates;
    std::string cache = AbsoluteVariable("XDG_CACHE_HOME");
    if (cache.empty() && !home.empty()) cache = home + "/.cache";
    if (!cache.empty()) {
        static_cast<void>(mkdir(cache.c_str(), 0700));
        candidates.push_back(cache + "/zelvaro");
    }
    const std::string temporary = AbsoluteVariable("TMPDIR");
    candidates.push_back((temporary.empty() ? "/tmp" : temporary) + "/zelvaro-" +
                         std::to_string(geteuid()));
    for (const std::string& candidate : candidates) {
        static_cast<void>(mkdir(candidate.c_str(), 0700));
        if (WhyNotPrivate(candidate, true).empty()) {
            folders.runtime = candidate;
            break;
        }
    }
    folders.notice =
        "zelvaro: " + why +
        (folders.runtime.empty()
             ? "; no private folder is left for the lock: another copy may run"
             : "; the lock, the socket and the working copy are in " + folders.runtime);
    return folders;
}

} // namespace zelvaro
