#include "engine/session_kind.h"

#include <gtest/gtest.h>

namespace zelvaro {
namespace {

struct SessionCase {
    const char* type;
    const char* display;
    const char* wayland;
    SessionKind expected;
};

TEST(SessionKind, TheSessionTypeDecidesAndDisplaysFillIn) {
    const SessionCase cases[] = {
        {"x11", ":0", "", SessionKind::X11},
        // An X11 session with a stray Wayland socket still takes the X pointer.
        {"x11", ":0", "wayland-0", SessionKind::X11},
        // XWayland's DISPLAY inside a Wayland session is no X11 session.
        {"wayland", ":0", "wayland-0", SessionKind::Wayland},
        {"wayland", ":0", "", SessionKind::Wayland},
        {"", ":0", "wayland-0", SessionKind::Wayland},
        {"", ":1", "", SessionKind::X11},
        {"tty", ":1", "", SessionKind::X11},
        {"", "", "", SessionKind::None},
        {"x11", "", "", SessionKind::None},
    };
    for (const SessionCase& c : cases)
        EXPECT_EQ(DetectSession(c.type, c.display, c.wayland), c.expected)
            << c.type << " / " << c.display << " / " << c.wayland;
}

} // namespace
} // namespace zelvaro
