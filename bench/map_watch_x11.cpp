// map_watch TITLE: waits until a window of that exact title is mapped on the
// display and prints the wall-clock time the X server's report of it came,
// in nanoseconds since the epoch. It prints "ready" first, once it listens,
// so that the program to be timed is started after it. bench/startup.sh
// builds it; it replaces polling the display, whose steps blurred each start
// by up to 10 ms.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

bool Named(Display* display, Window window, const char* title) {
    char* name = nullptr;
    if (XFetchName(display, window, &name) == 0 || name == nullptr) return false;
    const bool same = std::strcmp(name, title) == 0;
    XFree(name);
    return same;
}

bool Viewable(Display* display, Window window) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: map_watch TITLE\n", stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return 1;
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    std::puts("ready");
    std::fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        timespec now;
        clock_gettime(CLOCK_REALTIME, &now);
        Window window = 0;
        if (event.type == MapNotify) {
            window = event.xmap.window;
            // A window named only after it is mapped is caught by its name's change.
            XSelectInput(display, window, PropertyChangeMask);
        } else if (event.type == PropertyNotify && event.xproperty.atom == XA_WM_NAME) {
            window = event.xproperty.window;
            if (!Viewable(display, window)) continue;
        } else {
            continue;
        }
        if (Named(display, window, argv[1])) {
            std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            return 0;
        }
    }
}
