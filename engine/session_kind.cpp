#include "engine/session_kind.h"

namespace zelvaro {

SessionKind DetectSession(std::string_view sessionType, std::string_view display,
                          std::string_view waylandDisplay) {
    if (sessionType == "x11") return display.empty() ? SessionKind::None : SessionKind::X11;
    if (sessionType == "wayland" || !waylandDisplay.empty()) return SessionKind::Wayland;
    return display.empty() ? SessionKind::None : SessionKind::X11;
}

} // namespace zelvaro
