// Makes a file or folder unwritable for this process while it lives. The
// mode alone serves for a plain user; root ignores it, so on Linux the
// immutable flag stops it too, and on Windows (where Wine run by root ignores
// the read-only attribute as well) a handle that shares the file only with
// readers keeps every writer out.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#endif
#ifdef __linux__
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace zelvaro::test {

class LockedPath {
public:
    explicit LockedPath(std::string path) : path_(std::move(path)) {
        SetWritable(false);
        if (Writable()) SetImmutable(true);
        if (Writable()) ShareWithReadersOnly();
    }
    ~LockedPath() {
#ifdef _WIN32
        if (reading_ != INVALID_HANDLE_VALUE) CloseHandle(reading_);
#endif
        SetImmutable(false);
        SetWritable(true);
    }
    LockedPath(const LockedPath&) = delete;
    LockedPath& operator=(const LockedPath&) = delete;

    // Whether something can still be written: a file opened for writing, or
    // a new file made in a folder.
    bool Writable() const {
        std::error_code error;
        if (!std::filesystem::is_directory(path_, error)) return CanOpenForWriting(path_);
        const std::string probe = path_ + "/probe";
        const bool made = CanOpenForWriting(probe);
        std::filesystem::remove(probe, error);
        return made;
    }

private:
    static bool CanOpenForWriting(const std::string& path) {
        std::FILE* file = std::fopen(path.c_str(), "ab");
        if (file == nullptr) return false;
        std::fclose(file);
        return true;
    }

    void SetWritable(bool on) {
        namespace fs = std::filesystem;
        const fs::perms write =
            fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
        std::error_code error;
        fs::permissions(path_, write, on ? fs::perm_options::add : fs::perm_options::remove, error);
    }

    void SetImmutable(bool on) {
#ifdef __linux__
        int fd = open(path_.c_str(), O_RDONLY);
        if (fd < 0) return;
        int flags = 0;
        if (ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        close(fd);
#else
        static_cast<void>(on);
#endif
    }

    void ShareWithReadersOnly() {
#ifdef _WIN32
        reading_ = CreateFileA(path_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
#endif
    }

    std::string path_;
#ifdef _WIN32
    HANDLE reading_ = INVALID_HANDLE_VALUE;
#endif
};

} // namespace zelvaro::test
