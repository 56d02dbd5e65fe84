#include "support/mod_cursor.h"

namespace zelvaro {

std::string CutAtNull(std::string_view text) {
    const std::size_t nul = text.find('\0');
    if (nul == std::string_view::npos) return {};
    return std::string(text.substr(0, nul));
}

} // namespace zelvaro
