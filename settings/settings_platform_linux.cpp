#include "settings/settings_platform_linux.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "settings/atomic_copy.h"
#include "settings/ini_file.h"
#include "settings/mod_ini.h"

namespace zelvaro {

namespace {

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) SettingsFileCalls().close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes now, reporting a failure (a full disk can show here).
    bool Close() {
        const int fd = std::exchange(fd_, -1);
        return fd < 0 || SettingsFileCalls().close(fd) == 0;
    }

private:
    int fd_;
};

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = SettingsFileCalls().write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Up to `limit` bytes from where the file stands; nothing on a failure.
std::optional<std::string> ReadUpTo(int fd, std::size_t limit) {
    std::string bytes(limit, '\0');
    std::size_t got = 0;
    while (got < limit) {
        const ssize_t n = SettingsFileCalls().read(fd, bytes.data() + got, limit - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

// Whether the file at `path` holds exactly the `size` bytes `in` holds; `in`
// is read from its start and left there for the copy.
bool HoldsTheSame(int in, off_t size, const std::string& path) {
    if (size < 0 || static_cast<std::size_t>(size) > kLongestComparedFile) return false;
    Fd held(SettingsFileCalls().open(path.c_str(), O_RDONLY | O_CLOEXEC, 0));
    struct stat info {};
    if (held.get() < 0 || fstat(held.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_size != size)
        return false;
    // One byte more than the size is asked for, so a file that grew meanwhile differs.
    const auto limit = static_cast<std::size_t>(size) + 1;
    const std::optional<std::string> ours = ReadUpTo(in, limit);
    const std::optional<std::string> theirs = ReadUpTo(held.get(), limit);
    return lseek(in, 0, SEEK_SET) == 0 && ours && theirs && *ours == *theirs &&
           ours->size() == static_cast<std::size_t>(size);
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The path a file is really at once symbolic links are followed, the last
// link's target whether or not it exists yet; nothing for a loop of links.
std::optional<std::string> FollowLinks(std::string path) {
    // As many links as the system itself follows in one path.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        std::vector<char> target(static_cast<std::size_t>(info.st_size) + 2);
        const ssize_t length = readlink(path.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) return std::nullopt;
        const std::string text(target.data(), static_cast<std::size_t>(length));
        path = text[0] == '/' ? text : FolderOf(path) + "/" + text;
    }
    return std::nullopt;
}

bool CopyContent(int in, int out) {
    std::vector<char> chunk(64 * 1024);
    for (;;) {
        const ssize_t n = SettingsFileCalls().read(in, chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n == 0;
        if (!WriteAll(out, chunk.data(), static_cast<std::size_t>(n))) return false;
    }
}

} // namespace

LinuxSettingsPlatform::LinuxSettingsPlatform(LinuxFolders folders)
    : PortableSettingsPlatform("/zelvaro"), folders_(std::move(folders)) {}

FileCalls& SettingsFileCalls() {
    static FileCalls calls = {
        [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
        [](int fd, void* data, std::size_t size) { return ::read(fd, data, size); },
        [](int fd, const void* data, std::size_t size) { return ::write(fd, data, size); },
        [](int fd, mode_t mode) { return ::fchmod(fd, mode); },
        [](int fd, off_t length) { return ::fallocate(fd, 0, 0, length); },
        [](int fd, off_t length) { return ::ftruncate(fd, length); },
        [](int fd) { return ::fsync(fd); },
        [](int fd) { return ::close(fd); },
        [](const char* from, const char* to) { return ::rename(from, to); },
        [](const char* path) { return ::unlink(path); },
    };
    return calls;
}

bool CopyFileDurably(const std::string& source, const std::string& destination) {
    const FileCalls& calls = SettingsFileCalls();
    Fd in(calls.open(source.c_str(), O_RDONLY | O_CLOEXEC, 0));
    struct stat info {};
    if (in.get() < 0 || fstat(in.get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    // A link stays a link: the file it points at is the one replaced.
    const std::optional<std::string> target = FollowLinks(destination);
    if (!target) return false;
    struct stat old {};
    const bool replacing = stat(target->c_str(), &old) == 0;
    // A file its owner made read-only is not written, as on Windows; nor is
    // a folder or a device replaced.
    if (replacing && (!S_ISREG(old.st_mode) || (old.st_mode & S_IWUSR) == 0)) return false;
    // Each start copies the settings both ways, mostly unchanged: a file that
    // already holds the same bytes is left as it is, unwritten.
    if (HoldsTheSame(in.get(), info.st_size, *target)) return true;
    const std::string temporary = TemporaryNameBeside(*target);
    Fd out(calls.open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (out.get() < 0) return false;
    bool ok = CopyContent(in.get(), out.get());
    // The file keeps the permissions its owner gave it; a new one is private.
    if (replacing) ok = ok && calls.fchmod(out.get(), old.st_mode & 0777) == 0;
    // The data must be on the disk before the name points at it, or a power
    // cut could leave the old file's name on an empty one.
    ok = ok && calls.fsync(out.get()) == 0;
    ok = out.Close() && ok;
    if (!ok || calls.rename(temporary.c_str(), target->c_str()) != 0) {
        static_cast<void>(calls.unlink(temporary.c_str()));
        return false;
    }
    // The rename itself lasts only once the folder's entry is on disk.
    Fd folder(calls.open(FolderOf(*target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
    if (folder.get() >= 0) static_cast<void>(calls.fsync(folder.get()));
    return true;
}

bool LinuxSettingsPlatform::WriteProfileValue(const std::string& section, const std::string& key,
                                              const std::string& value, const std::string& path) {
    const FileCalls& calls = SettingsFileCalls();
    std::optional<std::string> content;
    struct stat info {};
    if (stat(path.c_str(), &info) == 0) {
        // A file its owner made read-only is not written, as on Windows.
        if (!S_ISREG(info.st_mode) || (info.st_mode & S_IWUSR) == 0) return false;
        Fd in(calls.open(path.c_str(), O_RDONLY | O_CLOEXEC, 0));
        if (in.get() < 0) return false;
        // A byte more than its size is asked for, so a file that grew
        // meanwhile shows. One that cannot be read whole is not overwritten
        // with a part of it.
        content = ReadUpTo(in.get(), static_cast<std::size_t>(info.st_size) + 1);
        if (!content || content->size() != static_cast<std::size_t>(info.st_size)) return false;
    } else if (errno != ENOENT) {
        return false;
    }
    const std::string bytes = IniWithValue(content, section, key, value);
    Fd out(calls.open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    if (out.get() < 0) return false;
    const auto length = static_cast<off_t>(bytes.size());
    // A disk that cannot take the whole file fails the write before a byte
    // of the old one is changed; where the room cannot be set aside, the
    // write goes ahead.
    const bool room = calls.reserve(out.get(), length) == 0 || errno == EOPNOTSUPP ||
                      errno == ENOSYS || bytes.empty();
    const bool written = room && WriteAll(out.get(), bytes.data(), bytes.size()) &&
                         calls.ftruncate(out.get(), length) == 0;
    const bool closed = out.Close();
    // A file that a failed write made is not left behind, cut short.
    if (!(written && closed) && !content) static_cast<void>(calls.unlink(path.c_str()));
    return written && closed;
}

bool LinuxSettingsPlatform::CopyWholeFile(const std::string& source,
                                          const std::string& destination) {
    return CopyFileDurably(source, destination);
}

std::string LinuxSettingsPlatform::TempFolder() {
    // Without a runtime folder the working copy stays in the private
    // configuration folder rather than a shared one.
    std::string folder = folders_.runtime.empty() ? ProgramFolder() : folders_.runtime;
    if (folder.empty()) return {};
    if (folder.back() != '/') folder += '/';
    return folder;
}

std::string LinuxSettingsPlatform::SpareTempFolder() {
    // The private configuration folder, unless it holds the working copy
    // already.
    if (folders_.runtime.empty()) return {};
    std::string folder = ProgramFolder();
    return folder.empty() ? folder : folder + '/';
}

std::string LinuxSettingsPlatform::ProgramFolder() {
    if (folders_.config.empty()) return {};
    static_cast<void>(mkdir(folders_.config.c_str(), 0700));
    const std::string folder = folders_.config + "/zelvaro";
    // An existing folder keeps the permissions its owner gave it.
    static_cast<void>(mkdir(folder.c_str(), 0700));
    return folder;
}

std::unique_ptr<SettingsStore> MakeLinuxSettings(LinuxFolders folders) {
    return std::make_unique<ModINI>(std::make_unique<LinuxSettingsPlatform>(std::move(folders)));
}

} // namespace zelvaro
