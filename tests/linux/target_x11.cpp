// The end-to-end tests' target: an X window that takes the keyboard focus
// and writes every button and key it receives to standard output, one line
// each ("button 1", "key F10"); each press is followed by "at" and the
// server's time of it in milliseconds. Usage: target_x11 X Y WIDTH HEIGHT
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 5) return 2;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return 1;
    const int x = std::atoi(argv[1]);
    const int y = std::atoi(argv[2]);
    const auto width = static_cast<unsigned>(std::atoi(argv[3]));
    const auto height = static_cast<unsigned>(std::atoi(argv[4]));
    XSetWindowAttributes attributes{};
    // No window manager places it: it stands exactly where asked.
    attributes.override_redirect = True;
    attributes.background_pixel = WhitePixel(display, DefaultScreen(display));
    attributes.event_mask = ButtonPressMask | ButtonReleaseMask | KeyPressMask | ExposureMask;
    const Window window = XCreateWindow(
        display, DefaultRootWindow(display), x, y, width, height, 0, CopyFromParent, InputOutput,
        CopyFromParent, CWOverrideRedirect | CWBackPixel | CWEventMask, &attributes);
    XMapRaised(display, window);
    XSync(display, False);
    bool focused = false;
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == Expose && !focused) {
            XSetInputFocus(display, window, RevertToParent, CurrentTime);
            focused = true;
        } else if (event.type == ButtonPress) {
            // The server's time of the press, in milliseconds, on a line of
            // its own, so that the spacing of clicks can be measured.
            std::printf("button %u\nat %lu\n", event.xbutton.button,
                        static_cast<unsigned long>(event.xbutton.time));
        } else if (event.type == KeyPress) {
            const KeySym sym = XLookupKeysym(&event.xkey, 0);
            const char* name = XKeysymToString(sym);
            std::printf("key %s\n", name != nullptr ? name : "?");
        }
        std::fflush(stdout);
    }
}
