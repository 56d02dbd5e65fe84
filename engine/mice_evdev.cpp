/*
 * Finds mice through udev and reads their motion and buttons straight from their evdev nodes.
 * Start and TakeHotPlug hand devices to Consider, which opens those it accepts and adds them to
 * mice_; Drain takes the plug events, then empties each mouse's queue and calls motion at most
 * once per report. The reader owns the descriptors in mice_ and closes one whenever its mouse
 * leaves the list, so the result of DeviceFds has to be fetched anew after a Drain or Stop.
 */
#include "engine/mice_evdev.h"

#include <libudev.h>
#include <linux/input.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace zelvaro {

namespace {

// The kernel fills these bitmaps in whole longs. With 64-bit longs, BTN_MOUSE (272) is bit 16 of
// bits[4].
bool Bit(const unsigned long* bits, unsigned n) {
    constexpr unsigned kPer = sizeof(unsigned long) * 8;
    return (bits[n / kPer] >> (n % kPer)) & 1u;
}

bool Property(udev_device* device, const char* name) {
    const char* value = udev_device_get_property_value(device, name);
    return value && std::strcmp(value, "1") == 0;
}

} // namespace

// Bit 0 is the left button, bit 1 the right and bit 2 the middle, so right and middle together
// give 6. A failed query gives 0, the same as no button down.
uint32_t ReadButtons(int fd) {
    // One bit per key code up to KEY_MAX, rounded up to whole longs: 767 / 64 + 1 = 12 of them
    // where a long has 64 bits.
    unsigned long keys[KEY_MAX / (sizeof(unsigned long) * 8) + 1] = {};
    if (ioctl(fd, EVIOCGKEY(sizeof keys), keys) < 0) return 0;
    uint32_t buttons = 0;
    for (unsigned i = 0; i < 8; ++i)
        if (Bit(keys, BTN_MOUSE + i)) buttons |= 1u << i;
    return buttons;
}

MiceReader::~MiceReader() {
    Stop();
}

bool MiceReader::Start() {
    if (udev_) return true;
    udev_ = udev_new();
    if (!udev_) return false;
    // Listening first, then enumerating: a mouse plugged in between is seen
    // twice at worst, and Consider takes each node once.
    monitor_ = udev_monitor_new_from_netlink(udev_, "udev");
    if (monitor_) {
        if (udev_monitor_filter_add_match_subsystem_devtype(monitor_, "input", nullptr) < 0 ||
            udev_monitor_enable_receiving(monitor_) < 0) {
            // Without the monitor the mice already present still work; only plugging goes
            // unnoticed, and MonitorFd gives -1.
            udev_monitor_unref(monitor_);
            monitor_ = nullptr;
        }
    }
    udev_enumerate* list = udev_enumerate_new(udev_);
    if (list) {
        udev_enumerate_add_match_subsystem(list, "input");
        udev_enumerate_add_match_sysname(list, "event*");
        udev_enumerate_scan_devices(list);
        udev_list_entry* entry = nullptr;
        udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(list)) {
            udev_device* device =
                udev_device_new_from_syspath(udev_, udev_list_entry_get_name(entry));
            if (device) {
                // Consider copies the strings it keeps and opens the node itself, so the device
                // can be released right after.
                Consider(device);
                udev_device_unref(device);
            }
        }
        udev_enumerate_unref(list);
    }
    return true;
}

void MiceReader::Stop() {
    for (Mouse& m : mice_)
        close(m.fd);
    mice_.clear();
    refused_.clear();
    // The pointers are cleared as well, so a second Stop, such as the destructor's, does nothing
    // and Start can begin afresh.
    if (monitor_) udev_monitor_unref(monitor_);
    monitor_ = nullptr;
    if (udev_) udev_unref(udev_);
    udev_ = nullptr;
}

int MiceReader::MonitorFd() const {
    return monitor_ ? udev_monitor_get_fd(monitor_) : -1;
}

std::vector<int> MiceReader::DeviceFds() const {
    std::vector<int> fds;
    for (const Mouse& m : mice_)
        fds.push_back(m.fd);
    return fds;
}

std::vector<std::string> MiceReader::Nodes() const {
    std::vector<std::string> nodes;
    for (const Mouse& m : mice_)
        nodes.push_back(m.node);
    return nodes;
}

uint32_t MiceReader::Buttons(const std::string& node) const {
    for (const Mouse& m : mice_)
        if (m.node == node) return m.buttons;
    return 0;
}

void MiceReader::Consider(udev_device* device) {
    const char* sysname = udev_device_get_sysname(device);
    const char* node = udev_device_get_devnode(device);
    const char* syspath = udev_device_get_syspath(device);
    // The monitor passes everything in the input subsystem, including parent devices without a
    // node, so the name is tested here and not only in the enumeration.
    if (!sysname || std::strncmp(sysname, "event", 5) != 0 || !node || !syspath) return;
    // Touchpads and tablets have settings and gestures of their own.
    if (!Property(device, "ID_INPUT_MOUSE") || Property(device, "ID_INPUT_TOUCHPAD") ||
        Property(device, "ID_INPUT_TABLET"))
        return;
    // A "change" event for a mouse already open ends here too, and its descriptor and button state
    // stay as they are.
    for (const Mouse& m : mice_)
        if (m.syspath == syspath) return;
    const int fd = open(node, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Only a refusal for lack of rights is remembered, once per node; a node that has vanished
        // or fails otherwise is passed over.
        if (errno == EACCES || errno == EPERM) {
            if (std::find(refused_.begin(), refused_.end(), node) == refused_.end())
                refused_.emplace_back(node);
        }
        return;
    }
    input_id id{};
    unsigned long types[EV_MAX / (sizeof(unsigned long) * 8) + 1] = {};
    unsigned long rel[REL_MAX / (sizeof(unsigned long) * 8) + 1] = {};
    const bool own = ioctl(fd, EVIOCGID, &id) == 0 && id.bustype == own_.bustype &&
                     id.vendor == own_.vendor && id.product == own_.product;
    // The axis bits are asked for only when the device reports relative events at all, and both X
    // and Y are required, so a device with just a wheel is left out.
    const bool relative = ioctl(fd, EVIOCGBIT(0, sizeof types), types) >= 0 && Bit(types, EV_REL) &&
                          ioctl(fd, EVIOCGBIT(EV_REL, sizeof rel), rel) >= 0 && Bit(rel, REL_X) &&
                          Bit(rel, REL_Y);
    if (own || !relative) {
        close(fd);
        return;
    }
    const char* dpi = udev_device_get_property_value(device, "MOUSE_DPI");
    Mouse mouse;
    mouse.node = node;
    mouse.syspath = syspath;
    mouse.fd = fd;
    mouse.scaler = CountScaler(dpi ? MouseDpiFromProperty(dpi) : 0);
    // Buttons already held when the node is opened send no press event, so the starting state has
    // to be asked for.
    mouse.buttons = ReadButtons(fd);
    mice_.push_back(std::move(mouse));
}

void MiceReader::Forget(const std::string& syspath) {
    std::erase_if(mice_, [&](const Mouse& m) {
        if (m.syspath != syspath) return false;
        close(m.fd);
        return true;
    });
}

void MiceReader::TakeHotPlug() {
    if (!monitor_) return;
    // The loop empties the monitor's queue, and each device received is a reference to be
    // released, whatever the action was.
    while (udev_device* device = udev_monitor_receive_device(monitor_)) {
        const char* action = udev_device_get_action(device);
        const char* syspath = udev_device_get_syspath(device);
        if (action && syspath && std::strcmp(action, "remove") == 0) {
            Forget(syspath);
        } else if (action &&
                   (std::strcmp(action, "add") == 0 || std::strcmp(action, "change") == 0)) {
            Consider(device);
        }
        udev_device_unref(device);
    }
}

void MiceReader::Drain(const Motion& motion) {
    // Done before reading, so a mouse just plugged in is read in this same call and a removed one
    // is already gone.
    TakeHotPlug();
    std::erase_if(mice_, [&](Mouse& m) {
        if (Read(m, motion)) return false;
        close(m.fd);
        return true;
    });
}

bool MiceReader::Read(Mouse& mouse, const Motion& motion) {
    input_event events[64];
    for (;;) {
        const ssize_t n = read(mouse.fd, events, sizeof events);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Nothing more waiting; any other error is a mouse gone.
            return errno == EAGAIN;
        }
        // An end of file counts as a mouse gone as well: false makes Drain close and drop it.
        if (n == 0) return false;
        const size_t count = static_cast<size_t>(n) / sizeof(input_event);
        for (size_t i = 0; i < count; ++i) {
            const input_event& e = events[i];
            // The kernel's queue overflowed and events were lost. The motion summed so far is
            // thrown away, and everything up to the next SYN_REPORT is skipped as incomplete.
            if (e.type == EV_SYN && e.code == SYN_DROPPED) {
                mouse.dropping = true;
                mouse.dx = 0;
                mouse.dy = 0;
            } else if (mouse.dropping) {
                if (e.type == EV_SYN && e.code == SYN_REPORT) {
                    mouse.dropping = false;
                    // A press or release may be among the lost events, so the buttons are read
                    // anew from the device.
                    mouse.buttons = ReadButtons(mouse.fd);
                }
            } else if (e.type == EV_REL && e.code == REL_X) {
                // The sums live in the mouse, not in this call, so a report split between two
                // reads is still added up whole.
                mouse.dx += e.value;
            } else if (e.type == EV_REL && e.code == REL_Y) {
                mouse.dy += e.value;
            } else if (e.type == EV_KEY && e.code >= BTN_MOUSE && e.code < BTN_MOUSE + 8) {
                const uint32_t bit = 1u << (e.code - BTN_MOUSE);
                // The value is 0 for a release and 1 for a press; a repeat, 2, leaves the bit set.
                mouse.buttons = e.value ? (mouse.buttons | bit) : (mouse.buttons & ~bit);
            } else if (e.type == EV_SYN && e.code == SYN_REPORT) {
                // X and Y of one report are scaled and passed on together, so a diagonal move is
                // one call and not two steps.
                const Point px = mouse.scaler.Scale(mouse.dx, mouse.dy);
                mouse.dx = 0;
                mouse.dy = 0;
                if ((px.x != 0 || px.y != 0) && motion) motion(px.x, px.y);
            }
        }
        // A read that did not fill the buffer has emptied the queue; a full one, 64 events, may
        // have left more, so the loop reads again.
        if (static_cast<size_t>(n) < sizeof events) return true;
    }
}

} // namespace zelvaro
