#include "engine/pointer_uinput.h"

#include <linux/uinput.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zelvaro {

namespace {

input_event Event(uint16_t type, uint16_t code, int32_t value) {
    input_event e{};
    e.type = type;
    e.code = code;
    e.value = value;
    return e;
}

std::string Trimmed(std::string s) {
    const size_t first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const size_t last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

std::string ReadFile(const std::string& path) {
    std::string text;
    if (FILE* f = std::fopen(path.c_str(), "re")) {
        char buffer[4096];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0 && text.size() < (1u << 20))
            text.append(buffer, n);
        std::fclose(f);
    }
    return text;
}

// The standard output of gsettings, which is looked up on PATH; empty when it
// cannot be run.
std::string GsettingsLeftHanded() {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0) dup2(null, STDERR_FILENO);
        execlp("gsettings", "gsettings", "get", "org.gnome.desktop.peripherals.mouse",
               "left-handed", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    std::string out;
    if (child > 0) {
        char buffer[256];
        ssize_t n = 0;
        while (out.size() < 4096 && (n = read(pipeFds[0], buffer, sizeof buffer)) > 0)
            out.append(buffer, static_cast<size_t>(n));
        int status = 0;
        static_cast<void>(waitpid(child, &status, 0));
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out.clear();
    }
    close(pipeFds[0]);
    return out;
}

} // namespace

UinputPointer::~UinputPointer() {
    Close();
}

void UinputPointer::Close() {
    if (fd_ < 0) return;
    static_cast<void>(ioctl(fd_, UI_DEV_DESTROY));
    close(fd_);
    fd_ = -1;
}

bool UinputPointer::Open(const char* node) {
    if (fd_ >= 0) return true;
    const int fd = open(node, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error_ = std::string(node) + ": " + std::strerror(errno);
        return false;
    }
    uinput_setup setup{};
    setup.id.bustype = kOwnPointerId.bustype;
    setup.id.vendor = kOwnPointerId.vendor;
    setup.id.product = kOwnPointerId.product;
    setup.id.version = kOwnPointerId.version;
    std::strncpy(setup.name, kOwnPointerName, UINPUT_MAX_NAME_SIZE - 1);
    const bool made =
        ioctl(fd, UI_SET_EVBIT, EV_REL) == 0 && ioctl(fd, UI_SET_RELBIT, REL_X) == 0 &&
        ioctl(fd, UI_SET_RELBIT, REL_Y) == 0 && ioctl(fd, UI_SET_EVBIT, EV_KEY) == 0 &&
        ioctl(fd, UI_SET_KEYBIT, BTN_LEFT) == 0 && ioctl(fd, UI_SET_KEYBIT, BTN_RIGHT) == 0 &&
        ioctl(fd, UI_SET_KEYBIT, BTN_MIDDLE) == 0 && ioctl(fd, UI_DEV_SETUP, &setup) == 0 &&
        ioctl(fd, UI_DEV_CREATE) == 0;
    if (!made) {
        error_ = std::string(node) + ": " + std::strerror(errno);
        close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

bool UinputPointer::Move(int32_t dx, int32_t dy) {
    if (fd_ < 0 || (dx == 0 && dy == 0)) return false;
    input_event events[3];
    size_t n = 0;
    if (dx != 0) events[n++] = Event(EV_REL, REL_X, dx);
    if (dy != 0) events[n++] = Event(EV_REL, REL_Y, dy);
    events[n++] = Event(EV_SYN, SYN_REPORT, 0);
    return Write(events, n * sizeof(input_event));
}

bool UinputPointer::Primary(bool down) {
    if (fd_ < 0) return false;
    const input_event events[2] = {Event(EV_KEY, leftHanded_ ? BTN_RIGHT : BTN_LEFT, down ? 1 : 0),
                                   Event(EV_SYN, SYN_REPORT, 0)};
    return Write(events, sizeof events);
}

bool UinputPointer::Click(bool secondary) {
    return ClickButton(leftHanded_ != secondary ? BTN_RIGHT : BTN_LEFT);
}

bool UinputPointer::ClickMiddle() {
    return ClickButton(BTN_MIDDLE);
}

bool UinputPointer::ClickButton(uint16_t button) {
    if (fd_ < 0) return false;
    const input_event events[4] = {Event(EV_KEY, button, 1), Event(EV_SYN, SYN_REPORT, 0),
                                   Event(EV_KEY, button, 0), Event(EV_SYN, SYN_REPORT, 0)};
    return Write(events, sizeof events);
}

bool UinputPointer::Write(const void* events, size_t bytes) {
    // A report is written whole or not at all; a full queue drops it.
    ssize_t n = 0;
    do {
        n = write(fd_, events, bytes);
    } while (n < 0 && errno == EINTR);
    return n == static_cast<ssize_t>(bytes);
}

bool LeftHandedFromGsettings(const std::string& output) {
    return Trimmed(output) == "true";
}

bool LeftHandedFromKdeConfig(const std::string& text) {
    const std::string own = "[Libinput][" + std::to_string(kOwnPointerId.vendor) + "][" +
                            std::to_string(kOwnPointerId.product) + "][" + kOwnPointerName + "]";
    std::string section;
    bool leftHanded = false;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = Trimmed(text.substr(at, end - at));
        at = end + 1;
        if (line.size() >= 2 && line.front() == '[') {
            section = line;
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string::npos || section != own) continue;
        if (Trimmed(line.substr(0, eq)) == "LeftHanded")
            leftHanded = Trimmed(line.substr(eq + 1)) == "true";
    }
    return leftHanded;
}

bool DesktopIsLeftHanded() {
    if (LeftHandedFromGsettings(GsettingsLeftHanded())) return true;
    std::string config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
        config = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        config = std::string(home) + "/.config";
    }
    return !config.empty() && LeftHandedFromKdeConfig(ReadFile(config + "/kcminputrc"));
}

std::string SwayIdentifier() {
    std::string name = kOwnPointerName;
    for (char& c : name)
        if (c == ' ') c = '_';
    return std::to_string(kOwnPointerId.vendor) + ":" + std::to_string(kOwnPointerId.product) +
           ":" + name;
}

std::string SwayPlainPointerCommand() {
    const std::string input = "input " + SwayIdentifier() + " ";
    return input + "accel_profile flat; " + input + "pointer_accel 0; " + input +
           "left_handed disabled";
}

bool TellSwayPlainPointer(const char* socketPath) {
    sockaddr_un address{};
    if (socketPath == nullptr || *socketPath == '\0' ||
        std::strlen(socketPath) >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath, sizeof address.sun_path - 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // A compositor that does not answer holds the program up a second at most.
    const timeval limit{1, 0};
    static_cast<void>(setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit));
    static_cast<void>(setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit));
    const std::string command = SwayPlainPointerCommand();
    // The i3 IPC frame: magic, payload length and type (0: run command),
    // the numbers in the machine's own order.
    std::string message = "i3-ipc";
    const uint32_t header[2] = {static_cast<uint32_t>(command.size()), 0};
    message.append(reinterpret_cast<const char*>(header), sizeof header);
    message += command;
    bool taken = false;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        send(fd, message.data(), message.size(), MSG_NOSIGNAL) ==
            static_cast<ssize_t>(message.size())) {
        std::string reply;
        char buffer[512];
        ssize_t n = 0;
        while (reply.size() < 65536 && (n = recv(fd, buffer, sizeof buffer, 0)) > 0) {
            reply.append(buffer, static_cast<size_t>(n));
            uint32_t length = 0;
            if (reply.size() >= 14) {
                std::memcpy(&length, reply.data() + 6, sizeof length);
                if (reply.size() >= 14 + size_t{length}) break;
            }
        }
        taken = reply.rfind("i3-ipc", 0) == 0 &&
                reply.find("\"success\": false") == std::string::npos &&
                reply.find("\"success\": true") != std::string::npos;
    }
    close(fd);
    return taken;
}

} // namespace zelvaro
