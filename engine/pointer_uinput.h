// The program's own pointer device on Linux: pushes and clicks go out
// through uinput, so every compositor takes them as it takes a mouse.
#pragma once

#include <cstdint>
#include <string>

namespace zelvaro {

// The identity the device carries, by which the mice reader knows it.
struct InputId {
    uint16_t bustype = 0;
    uint16_t vendor = 0;
    uint16_t product = 0;
    uint16_t version = 0;
};
inline constexpr InputId kOwnPointerId{0x06 /* BUS_VIRTUAL */, 0x5a56, 0x0001, 1};
inline constexpr const char* kOwnPointerName = "Zelvaro pointer";

// One "Zelvaro pointer" with relative X and Y and the left and right
// buttons, made by Open and destroyed with the object.
class UinputPointer {
public:
    UinputPointer() = default;
    ~UinputPointer();
    UinputPointer(const UinputPointer&) = delete;
    UinputPointer& operator=(const UinputPointer&) = delete;

    // False (with errno's text in Error) when the node cannot be opened or
    // refuses the device; then every other call does nothing.
    bool Open(const char* node = "/dev/uinput");
    bool IsOpen() const { return fd_ >= 0; }
    // Destroys the device and closes the node; Open makes it again.
    void Close();
    const std::string& Error() const { return error_; }

    // A mouse set up for the left hand clicks with its right button.
    void SetLeftHanded(bool leftHanded) { leftHanded_ = leftHanded; }

    // One report of relative motion; nothing is written for (0, 0).
    bool Move(int32_t dx, int32_t dy);
    // The primary button pressed (down) or released.
    bool Primary(bool down);
    // Press and release of the primary (or the secondary) button, each its
    // own report, in one write: the compositor never sees the button held
    // between them.
    bool Click(bool secondary = false);
    // Press and release of the middle button, which no hand setting swaps.
    bool ClickMiddle();

private:
    bool ClickButton(uint16_t button);
    bool Write(const void* events, size_t bytes);

    int fd_ = -1;
    bool leftHanded_ = false;
    std::string error_;
};

// Whether the desktop swaps the buttons of the program's own device, so that
// its primary click is written as the right button: GNOME's
// "gsettings get org.gnome.desktop.peripherals.mouse left-handed" output
// (mutter swaps every mouse), or KDE's kcminputrc, whose LeftHanded KWin
// applies to the one device its [Libinput][vendor][product][name] section
// names, so only the program's own section counts.
bool LeftHandedFromGsettings(const std::string& output);
bool LeftHandedFromKdeConfig(const std::string& text);
// Reads both where they can be had; false when neither says so.
bool DesktopIsLeftHanded();

// How sway names the program's device: "vendor:product:name", spaces as '_'.
std::string SwayIdentifier();
// The command that keeps the program's device as it is under any setting
// for all pointers: its pushes unaccelerated, its buttons never swapped.
std::string SwayPlainPointerCommand();
// Sends that command over sway's IPC socket at socketPath (its SWAYSOCK);
// false when there is no such socket or sway did not take it.
bool TellSwayPlainPointer(const char* socketPath);

} // namespace zelvaro
