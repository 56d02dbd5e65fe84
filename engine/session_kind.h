// Which pointer backend a Linux desktop session can use, from its
// environment: X11 clients reach the pointer, Wayland ones cannot (and under
// XWayland the X pointer freezes over native windows).
#pragma once

#include <string_view>

namespace zelvaro {

enum class SessionKind { X11, Wayland, None };

// The values of XDG_SESSION_TYPE, DISPLAY and WAYLAND_DISPLAY (empty when unset).
// A session that names its type is taken at its word; otherwise a DISPLAY
// without WAYLAND_DISPLAY is X11.
SessionKind DetectSession(std::string_view sessionType, std::string_view display,
                          std::string_view waylandDisplay);

} // namespace zelvaro
