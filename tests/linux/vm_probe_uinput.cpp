// Run as init's child in a small virtual machine with a real kernel: makes
// the program's pointer through uinput, reads it back through its evdev
// node and checks motion, buttons and a queue overflow, then times a mouse
// report read to the push written. Prints "probe: ok" when all held.
#include "engine/pointer_uinput.h"

#include <linux/input.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>
#include <vector>

using namespace zelvaro;

namespace {

int failures = 0;

void Check(bool ok, const char* what) {
    std::printf("probe: %s %s\n", ok ? "pass" : "FAIL", what);
    if (!ok) ++failures;
}

// The event node whose device carries this name.
int OpenByName(const char* name) {
    for (int tries = 0; tries < 200; ++tries) {
        if (DIR* dir = opendir("/dev/input")) {
            while (dirent* e = readdir(dir)) {
                if (std::strncmp(e->d_name, "event", 5) != 0) continue;
                const std::string path = std::string("/dev/input/") + e->d_name;
                const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
                char got[256] = {};
                if (fd >= 0 && ioctl(fd, EVIOCGNAME(sizeof got - 1), got) >= 0 &&
                    std::strcmp(got, name) == 0) {
                    closedir(dir);
                    return fd;
                }
                if (fd >= 0) close(fd);
            }
            closedir(dir);
        }
        usleep(10000);
    }
    return -1;
}

std::vector<input_event> ReadAll(int fd) {
    std::vector<input_event> out;
    input_event buffer[64];
    ssize_t n = 0;
    while ((n = read(fd, buffer, sizeof buffer)) > 0)
        out.insert(out.end(), buffer, buffer + n / sizeof(input_event));
    return out;
}

std::string Text(const std::vector<input_event>& events) {
    std::string s;
    for (const input_event& e : events)
        s += std::to_string(e.type) + ":" + std::to_string(e.code) + ":" + std::to_string(e.value) +
             " ";
    return s;
}

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1))];
}

} // namespace

int main() {
    UinputPointer pointer;
    Check(pointer.Open(), "the pointer is made");
    if (!pointer.IsOpen()) {
        std::printf("probe: %s\n", pointer.Error().c_str());
        return 1;
    }
    const int fd = OpenByName(kOwnPointerName);
    Check(fd >= 0, "its evdev node is found by name");
    if (fd < 0) return 1;
    input_id id{};
    Check(ioctl(fd, EVIOCGID, &id) == 0 && id.bustype == kOwnPointerId.bustype &&
              id.vendor == kOwnPointerId.vendor && id.product == kOwnPointerId.product,
          "it carries the program's id");
    unsigned long rel = 0;
    unsigned long keys[KEY_MAX / (8 * sizeof(unsigned long)) + 1] = {};
    static_cast<void>(ioctl(fd, EVIOCGBIT(EV_REL, sizeof rel), &rel));
    static_cast<void>(ioctl(fd, EVIOCGBIT(EV_KEY, sizeof keys), keys));
    const unsigned per = 8 * sizeof(unsigned long);
    const auto key = [&](unsigned k) { return (keys[k / per] >> (k % per)) & 1u; };
    Check(rel == ((1ul << REL_X) | (1ul << REL_Y)), "relative X and Y, nothing else");
    Check(key(BTN_LEFT) && key(BTN_RIGHT) && key(BTN_MIDDLE) && !key(BTN_SIDE),
          "the left, right and middle buttons");

    static_cast<void>(ReadAll(fd));
    pointer.Move(5, -3);
    pointer.Move(0, 7);
    pointer.Primary(true);
    pointer.Primary(false);
    pointer.SetLeftHanded(true);
    pointer.Primary(true);
    pointer.Primary(false);
    // The middle button is the same one either hand.
    pointer.ClickMiddle();
    std::vector<input_event> got = ReadAll(fd);
    std::vector<input_event> clean;
    for (const input_event& e : got)
        clean.push_back(input_event{{}, e.type, e.code, e.value});
    const std::string text = Text(clean);
    Check(text == "2:0:5 2:1:-3 0:0:0 2:1:7 0:0:0 1:272:1 0:0:0 1:272:0 0:0:0 1:273:1 0:0:0 "
                  "1:273:0 0:0:0 1:274:1 0:0:0 1:274:0 0:0:0 ",
          "motion and buttons read back");
    if (text.find("1:273:0") == std::string::npos) std::printf("probe: read %s\n", text.c_str());

    // A reader that falls behind loses reports and is told so.
    for (int i = 0; i < 2000; ++i)
        pointer.Move(1, 1);
    got = ReadAll(fd);
    const bool dropped = std::any_of(got.begin(), got.end(), [](const input_event& e) {
        return e.type == EV_SYN && e.code == SYN_DROPPED;
    });
    Check(dropped, "a full queue reports SYN_DROPPED");

    // A second device stands in for the user's mouse: each report is read
    // from its node and pushed out through the program's pointer.
    {
        const int mouse = OpenByName(kOwnPointerName);
        static_cast<void>(ReadAll(mouse));
        std::vector<double> readToPush;
        std::vector<double> reportToPush;
        for (int i = 0; i < 10000; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            pointer.Move(1, 0);
            input_event e[8];
            ssize_t n = 0;
            while ((n = read(mouse, e, sizeof e)) <= 0) {
            }
            const auto t1 = std::chrono::steady_clock::now();
            pointer.Move(0, 1);
            const auto t2 = std::chrono::steady_clock::now();
            readToPush.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
            reportToPush.push_back(std::chrono::duration<double, std::micro>(t2 - t0).count());
            static_cast<void>(ReadAll(mouse));
        }
        std::printf("probe: read to push written: median %.1f us, p99 %.1f us\n",
                    Percentile(readToPush, 0.5), Percentile(readToPush, 0.99));
        std::printf("probe: report written to push written: median %.1f us, p99 %.1f us\n",
                    Percentile(reportToPush, 0.5), Percentile(reportToPush, 0.99));
        close(mouse);
    }
    close(fd);
    std::printf("probe: %s\n", failures == 0 ? "ok" : "failed");
    return failures == 0 ? 0 : 1;
}
