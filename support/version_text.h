#pragma once

#include <cstdint>
#include <string>

namespace zelvaro {

// The short version shown after the product name, such as "V.1.6 Beta" for
// 1.5 revision 5: a revision counts as the next minor version, still in beta
// until it reaches 10.
std::string VersionText(std::int16_t major, std::int16_t minor, std::int16_t revision);

} // namespace zelvaro
