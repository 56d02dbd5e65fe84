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
#include "settings/mod_ini.h"

namespace zelvaro {

namespace {

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes now, reporting a failure (a full disk can show here).
    bool Close() {
        const int fd = std::exchange(fd_, -1);
        return fd < 0 || close(fd) == 0;
    }

private:
    int fd_;
};

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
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
        const ssize_t n = read(fd, bytes.data() + got, limit - got);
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
    Fd held(open(path.c_str(), O_RDONLY | O_CLOEXEC));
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

} // namespace

LinuxSettingsPlatform::LinuxSettingsPlatform(LinuxFolders folders)
    : PortableSettingsPlatform("/zelvaro"), folders_(std::move(folders)) {}

bool CopyFileDurably(const std::string& source, const std::string& destination) {
    Fd in(open(source.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    if (in.get() < 0 || fstat(in.get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    // Each start copies the settings both ways, mostly unchanged: a file that
    // already holds the same bytes is left as it is, unwritten.
    if (HoldsTheSame(in.get(), info.st_size, destination)) return true;
    const std::string temporary = TemporaryNameBeside(destination);
    Fd out(open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (out.get() < 0) return false;
    std::vector<char> chunk(64 * 1024);
    bool ok = true;
    for (;;) {
        const ssize_t n = read(in.get(), chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        if (!WriteAll(out.get(), chunk.data(), static_cast<std::size_t>(n))) {
            ok = false;
            break;
        }
    }
    ok = ok && fsync(out.get()) == 0;
    ok = out.Close() && ok;
    if (!ok || rename(temporary.c_str(), destination.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    // The rename itself lasts only once the folder's entry is on disk.
    Fd folder(open(FolderOf(destination).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0) static_cast<void>(fsync(folder.get()));
    return true;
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
