#include "settings/atomic_copy.h"

#include "settings/replace_retry.h"
#include "settings/utf8_path.h"

#include <chrono>

#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

namespace zelvaro {

namespace {

bool CopyContent(const std::string& source, const std::string& target) {
    std::ifstream in(PathFromUtf8(source), std::ios::binary);
    if (!in) return false;
    std::ofstream out(PathFromUtf8(target), std::ios::binary | std::ios::trunc);
    if (!out) return false;
    std::vector<char> chunk(64 * 1024);
    while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0) {
        if (!out.write(chunk.data(), in.gcount())) return false;
    }
    if (in.bad()) return false;
    // Closing flushes; a full disk shows here.
    out.close();
    return !out.fail();
}

// A file that cannot be written (a rename would replace it all the same).
bool ReadOnly(const std::string& path) {
    std::error_code error;
    std::filesystem::file_status status = std::filesystem::status(PathFromUtf8(path), error);
    return std::filesystem::exists(status) &&
           (status.permissions() & std::filesystem::perms::owner_write) ==
               std::filesystem::perms::none;
}

bool IsFolder(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(PathFromUtf8(path), error);
}

// The whole of a small file; nothing for a larger one, a folder or one that
// cannot be read.
std::optional<std::string> SmallFile(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(PathFromUtf8(path), error);
    if (error || size > kLongestComparedFile) return std::nullopt;
    std::ifstream in(PathFromUtf8(path), std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return std::nullopt;
    // A byte beyond the size means the file grew meanwhile.
    if (in.peek() != std::ifstream::traits_type::eof()) return std::nullopt;
    return bytes;
}

bool HoldsTheSame(const std::string& source, const std::string& destination) {
    const std::optional<std::string> ours = SmallFile(source);
    if (!ours) return false;
    const std::optional<std::string> theirs = SmallFile(destination);
    return theirs && *theirs == *ours;
}

} // namespace

bool CopyFileAtomically(const std::string& source, const std::string& destination) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(PathFromUtf8(source), error)) return false;
    // A read-only file cannot be written, so it stays as it is.
    if (ReadOnly(destination)) return false;
    if (HoldsTheSame(source, destination)) return true;
    const std::string temporary = TemporaryNameBeside(destination);
    if (CopyContent(source, temporary) &&
        ReplaceWhileHeld(
            [&] {
                std::error_code renamed;
                std::filesystem::rename(PathFromUtf8(temporary), PathFromUtf8(destination),
                                        renamed);
                if (!renamed) return ReplaceAttempt::Done;
                // Where files are held open without sharing (Windows), a
                // held destination refuses the rename this way.
                const bool held = renamed == std::errc::permission_denied ||
                                  renamed == std::errc::device_or_resource_busy;
                return held && !ReadOnly(destination) && !IsFolder(destination)
                           ? ReplaceAttempt::Held
                           : ReplaceAttempt::Failed;
            },
            [](int pauseMs) { std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs)); }))
        return true;
    std::filesystem::remove(PathFromUtf8(temporary), error);
    return false;
}

} // namespace zelvaro
