#include "engine/engine_platform_x11.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <thread>
#include <utility>

namespace zelvaro {

namespace {

// Set by the error handler while a grab is tried: BadAccess means another
// client holds the key.
bool grabRefused = false;

int NoteRefusal(Display*, XErrorEvent* error) {
    if (error->error_code == BadAccess) grabRefused = true;
    return 0;
}

// The physical button that the pointer mapping makes this logical one: XTest
// presses physical buttons, and the mapping then applies as for a mouse.
unsigned PhysicalButton(Display* display, unsigned char logical) {
    if (display == nullptr) return logical;
    unsigned char map[256];
    const int count = XGetPointerMapping(display, map, 256);
    for (int physical = 0; physical < count; ++physical)
        if (map[physical] == logical) return static_cast<unsigned>(physical + 1);
    return logical;
}

// The symbol of the chord's key: a letter's lower-case one, which is what
// the key's first level gives.
KeySym Keysym(const KeyChord& chord) {
    switch (chord.kind) {
    case KeyChord::Kind::Letter:
        return XK_a + static_cast<KeySym>(chord.code - 'A');
    case KeyChord::Kind::Digit:
        return XK_0 + static_cast<KeySym>(chord.code - '0');
    case KeyChord::Kind::Function:
        break;
    }
    return XK_F1 + static_cast<KeySym>(chord.code - 1);
}

// The state bits that say which of Ctrl, Alt and Shift are held; the others
// (the locks, the mouse buttons) do not count.
constexpr unsigned kChordModifiers = ControlMask | Mod1Mask | ShiftMask;

HeldModifiers HeldFrom(unsigned state) {
    return {(state & ControlMask) != 0, (state & Mod1Mask) != 0, (state & ShiftMask) != 0};
}

} // namespace

void QtPumpingPlatform::Sleep(uint32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

bool QtPumpingPlatform::WaitHandlingMessages(uint32_t milliseconds) {
    if (alive_ && !alive_()) return false;
    QEventLoop loop;
    QTimer::singleShot(std::chrono::milliseconds(milliseconds), Qt::PreciseTimer, &loop,
                       &QEventLoop::quit);
    // Ends early when the program is asked to end.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &loop,
                     &QEventLoop::quit);
    loop.exec();
    return !alive_ || alive_();
}

void QtPumpingPlatform::PumpMessages() {
    QCoreApplication::processEvents();
}

bool X11EnginePlatform::Connect() {
    if (display_ != nullptr) return true;
    display_ = XOpenDisplay(nullptr);
    if (display_ == nullptr) return false;
    keycode_ = XKeysymToKeycode(display_, Keysym(chord_));
    // Held keys repeat as presses alone, not as release-and-press pairs, so
    // the release tells where one press ends.
    Bool supported = False;
    static_cast<void>(XkbSetDetectableAutoRepeat(display_, True, &supported));
    return true;
}

X11EnginePlatform::~X11EnginePlatform() {
    if (display_ == nullptr) return;
    static_cast<void>(GrabKey(false));
    XCloseDisplay(display_);
}

unsigned X11EnginePlatform::LockMasks(unsigned* masks) const {
    // Caps Lock is always Lock; Num Lock and Scroll Lock sit on whichever
    // modifier the keyboard map gives them.
    unsigned count = 0;
    masks[count++] = LockMask;
    XModifierKeymap* map = XGetModifierMapping(display_);
    if (map == nullptr) return count;
    for (const KeySym lock : {XK_Num_Lock, XK_Scroll_Lock}) {
        const KeyCode code = XKeysymToKeycode(display_, lock);
        if (code == 0) continue;
        for (int m = 0; m < 8; ++m)
            for (int k = 0; k < map->max_keypermod; ++k)
                if (map->modifiermap[m * map->max_keypermod + k] == code && m > 2)
                    masks[count++] = 1u << m;
    }
    XFreeModifiermap(map);
    return count;
}

unsigned X11EnginePlatform::ChordMask() const {
    return (chord_.ctrl ? ControlMask : 0u) | (chord_.alt ? Mod1Mask : 0u) |
           (chord_.shift ? ShiftMask : 0u);
}

bool X11EnginePlatform::SetKey(const KeyChord& chord) {
    if (chord == chord_) return !offered_ || grabbed_;
    const bool offered = offered_;
    static_cast<void>(GrabKey(false));
    chord_ = chord;
    keycode_ = display_ != nullptr ? XKeysymToKeycode(display_, Keysym(chord_)) : 0;
    return !offered || GrabKey(true);
}

bool X11EnginePlatform::GrabKey(bool on) {
    offered_ = on;
    if (!on) requested_ = false;
    if (display_ == nullptr || keycode_ == 0 || on == grabbed_) return on == grabbed_;
    const Window root = DefaultRootWindow(display_);
    unsigned masks[8];
    const unsigned count = LockMasks(masks);
    const auto each = [&](auto&& act) {
        for (unsigned combo = 0; combo < (1u << count); ++combo) {
            unsigned modifiers = 0;
            for (unsigned b = 0; b < count; ++b)
                if ((combo & (1u << b)) != 0) modifiers |= masks[b];
            act(modifiers | ChordMask());
        }
    };
    if (!on) {
        each([&](unsigned m) { XUngrabKey(display_, static_cast<int>(keycode_), m, root); });
        XSync(display_, False);
        grabbed_ = false;
        key_.Reset(KeyDownNow());
        return true;
    }
    XSync(display_, False);
    grabRefused = false;
    const auto previous = XSetErrorHandler(NoteRefusal);
    each([&](unsigned m) {
        XGrabKey(display_, static_cast<int>(keycode_), m, root, False, GrabModeAsync,
                 GrabModeAsync);
    });
    XSync(display_, False);
    XSetErrorHandler(previous);
    if (grabRefused) {
        each([&](unsigned m) { XUngrabKey(display_, static_cast<int>(keycode_), m, root); });
        XSync(display_, False);
        return false;
    }
    grabbed_ = true;
    key_.Reset(KeyDownNow());
    return true;
}

unsigned X11EnginePlatform::PrimaryButton() const {
    return PhysicalButton(display_, 1);
}

bool X11EnginePlatform::GetCursorPos(Point& point) {
    point = {};
    if (display_ == nullptr) return false;
    Window root = 0;
    Window child = 0;
    int x = 0;
    int y = 0;
    int wx = 0;
    int wy = 0;
    unsigned mask = 0;
    // False when the pointer is on another screen: no position to read.
    if (XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &x, &y, &wx, &wy,
                      &mask) == False)
        return false;
    point.x = x;
    point.y = y;
    return true;
}

void X11EnginePlatform::SetCursorPos(int32_t x, int32_t y) {
    if (display_ == nullptr) return;
    XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
    XFlush(display_);
}

void X11EnginePlatform::Click(ButtonAction action) {
    if (display_ == nullptr) return;
    // Read at every click, so that a change of the mapping counts at once.
    const unsigned button = action == ButtonAction::SecondaryClick ? PhysicalButton(display_, 3)
                            : action == ButtonAction::MiddleClick  ? PhysicalButton(display_, 2)
                                                                   : PrimaryButton();
    if (action != ButtonAction::PrimaryRelease)
        XTestFakeButtonEvent(display_, button, True, CurrentTime);
    if (action != ButtonAction::PrimaryPress)
        XTestFakeButtonEvent(display_, button, False, CurrentTime);
    XFlush(display_);
}

bool X11EnginePlatform::KeyDownNow() const {
    char keys[32];
    XQueryKeymap(display_, keys);
    const bool down = (keys[keycode_ / 8] & (1 << (keycode_ % 8))) != 0;
    if (!down) return false;
    // The modifiers held now, from the pointer's state, which carries them.
    Window root = 0;
    Window child = 0;
    int x = 0;
    int y = 0;
    unsigned state = 0;
    if (XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &x, &y, &x, &y,
                      &state) == False)
        return false;
    return ChordDown(chord_, true, HeldFrom(state & kChordModifiers));
}

void X11EnginePlatform::ReadEvents() {
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        // The grab holds only the chord's modifiers, so any press it hands
        // over is the chord's.
        if (event.type == KeyPress && event.xkey.keycode == keycode_) {
            key_.Press();
        } else if (event.type == KeyRelease && event.xkey.keycode == keycode_) {
            key_.Released();
        }
    }
}

bool X11EnginePlatform::KeyPressed(Key key) {
    if (display_ == nullptr || key != Key::AutoClick) return false;
    // A press handed over counts as one; the key itself is read next time.
    if (std::exchange(requested_, false)) return true;
    if (keycode_ == 0) return false;
    if (grabbed_) {
        ReadEvents();
    } else {
        // Held by another client: only the down-going edge counts.
        key_.Poll(KeyDownNow(), false);
    }
    return key_.Take();
}

} // namespace zelvaro
