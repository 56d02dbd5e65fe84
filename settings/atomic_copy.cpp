#include "settings/atomic_copy.h"

#include <filesystem>
#include <fstream>
#include <vector>

namespace zelvaro {

namespace {

bool CopyContent(const std::string& source, const std::string& target) {
    std::ifstream in(source, std::ios::binary);
    if (!in) return false;
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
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

} // namespace

bool CopyFileAtomically(const std::string& source, const std::string& destination) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(source, error)) return false;
    // A rename would replace a read-only file; it cannot be written, so it
    // stays as it is.
    std::filesystem::file_status target = std::filesystem::status(destination, error);
    if (std::filesystem::exists(target) &&
        (target.permissions() & std::filesystem::perms::owner_write) ==
            std::filesystem::perms::none)
        return false;
    const std::string temporary = TemporaryNameBeside(destination);
    if (CopyContent(source, temporary)) {
        std::filesystem::rename(temporary, destination, error);
        if (!error) return true;
    }
    std::filesystem::remove(temporary, error);
    return false;
}

} // namespace zelvaro
