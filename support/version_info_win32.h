#pragma once

#include <cstdint>
#include <string>

namespace zelvaro {

// What the program's own version block says. A number that cannot be read is
// 0 and a text that cannot be read is empty.
struct VersionInfo {
    std::int16_t major = 0;
    std::int16_t minor = 0;
    std::int16_t revision = 0;
    std::string productName;
    std::string legalCopyright;
};

// Reads the version block of the module this code is linked into.
VersionInfo ReadOwnVersionInfo();

} // namespace zelvaro
