#include "support/version_text.h"

namespace zelvaro {

std::string VersionText(std::int16_t major, std::int16_t minor, std::int16_t revision) {
    // Wider than the numbers themselves, so that a carry never overflows.
    std::int32_t ma = major;
    std::int32_t mi = minor;
    std::int32_t rev = revision;
    if (rev >= 10) {
        mi += 1;
        rev -= 10;
    }
    if (rev > 0) mi += 1;
    if (mi >= 10) {
        ma += 1;
        mi -= 10;
    }
    std::string text = "V." + std::to_string(ma) + "." + std::to_string(mi);
    if (rev > 0) text += " Beta";
    return text;
}

} // namespace zelvaro
