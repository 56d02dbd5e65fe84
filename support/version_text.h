#pragma once

#include <cstdint>
#include <string>

namespace zelvaro {

// The short version shown after the product name, such as "V.1.6 Beta" for
// 1.5 revision 5: a revision of ten or more raises the minor number once (ten
// taken off it), any revision left then raises it once more and marks a beta,
// and a minor number of ten or more carries ten into the major one once.
std::string VersionText(std::int16_t major, std::int16_t minor, std::int16_t revision);

} // namespace zelvaro
