// The mice's motion on Linux, read from their evdev nodes: every mouse with
// relative X and Y, found at start and as it is plugged in, never grabbed,
// so the user's pointer and its settings stay as they are.
#pragma once

#include "engine/pointer_uinput.h"
#include "engine/relative_pointer.h"

#include <functional>
#include <string>
#include <vector>

struct udev;
struct udev_device;
struct udev_monitor;

namespace zelvaro {

class MiceReader {
public:
    // Motion in pixels, one call per report of a mouse.
    using Motion = std::function<void(int32_t dx, int32_t dy)>;

    // Devices carrying own (the program's pointer) are never read.
    explicit MiceReader(InputId own = kOwnPointerId) : own_(own) {}
    ~MiceReader();
    MiceReader(const MiceReader&) = delete;
    MiceReader& operator=(const MiceReader&) = delete;

    // Opens udev, listens for hot-plug and opens the mice there are now.
    // False when udev cannot be had.
    bool Start();
    // Closes every node and stops listening (the session went inactive).
    void Stop();

    // The hot-plug socket, for the event loop to watch (-1 before Start).
    int MonitorFd() const;
    // The mice's nodes as they stand, for the event loop to watch.
    std::vector<int> DeviceFds() const;
    // The nodes of mice that are there but could not be opened (no access).
    const std::vector<std::string>& Refused() const { return refused_; }
    std::vector<std::string> Nodes() const;

    // Takes in plugged and unplugged mice, then reads every report waiting
    // on every mouse. A report lost to a full queue (SYN_DROPPED) is
    // dropped whole and the buttons read again.
    void Drain(const Motion& motion);

    // The buttons of the mouse at node as last read (bit i: BTN_MOUSE + i).
    uint32_t Buttons(const std::string& node) const;

private:
    struct Mouse {
        std::string node;
        std::string syspath;
        int fd = -1;
        CountScaler scaler;
        int32_t dx = 0;
        int32_t dy = 0;
        bool dropping = false;
        uint32_t buttons = 0;
    };

    void Consider(udev_device* device);
    void Forget(const std::string& syspath);
    void TakeHotPlug();
    // False when the mouse went away.
    bool Read(Mouse& mouse, const Motion& motion);

    InputId own_;
    udev* udev_ = nullptr;
    udev_monitor* monitor_ = nullptr;
    std::vector<Mouse> mice_;
    std::vector<std::string> refused_;
};

// Reads the buttons of an open evdev node (bit i: BTN_MOUSE + i).
uint32_t ReadButtons(int fd);

} // namespace zelvaro
