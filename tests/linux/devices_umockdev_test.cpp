// The mice reader and the uinput pointer against emulated devices: umockdev
// stands in for sysfs, udev and the device nodes, so this runs as an
// ordinary user with no uinput in the kernel. Every ioctl and write reaches
// the handlers below.
#include "engine/engine.h"
#include "engine/engine_platform_evdev.h"
#include "engine/mice_evdev.h"
#include "engine/pointer_uinput.h"
#include "engine/timers_qt.h"
#include "linux/fake_services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <linux/uinput.h>
#include <umockdev.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <time.h>
#include <vector>

namespace zelvaro {
namespace {

// Renders an event as decimal "type:code:value", so a move of -3 along REL_Y reads "2:1:-3". The
// timestamp is left out, which lets whole lists be compared exactly.
std::string EventText(const input_event& e) {
    return std::to_string(e.type) + ":" + std::to_string(e.code) + ":" + std::to_string(e.value);
}

// The timestamp stays zero, as the braces clear the whole struct first.
input_event Ev(uint16_t type, uint16_t code, int32_t value) {
    input_event e{};
    e.type = type;
    e.code = code;
    e.value = value;
    return e;
}

// What the emulated nodes answer and what they were asked. The handlers run
// on umockdev's own thread.
struct Devices {
    // Guards the fields below: the handlers change them on umockdev's thread while the test, and
    // in one bench a mouse thread, use them too.
    std::mutex lock;
    // Requests in the order they came. Those for uinput carry no node name ("UI_DEV_CREATE"); the
    // others begin with the node ("/dev/input/event3 EVIOCGID").
    std::vector<std::string> calls;
    // One EventText entry for each event, sync events included.
    std::vector<std::string> written;
    // How many write calls brought them.
    size_t writes = 0;
    // Events waiting to be read, keyed by the full node path, such as "/dev/input/event3". OnRead
    // takes them from the front.
    std::map<std::string, std::deque<input_event>> queued;
    std::map<std::string, input_id> ids;
    // Whether the node answers as a relative device. A node with no entry reads as false and
    // answers with absolute axes.
    std::map<std::string, bool> relative;
    // The buttons held, bit i standing for BTN_MOUSE + i: 1 is the left button, 2 the right, 4 the
    // middle.
    std::map<std::string, uint32_t> buttons;

    // Returns a copy, so a test can walk the list while the handlers go on adding to it. It takes
    // the lock itself and the mutex is not recursive, so a caller must not already hold it.
    std::vector<std::string> Calls() {
        std::lock_guard<std::mutex> hold(lock);
        return calls;
    }
};

// Writes an answer into the caller's buffer. The ioctl's argument is a pointer in the client, so
// it is first resolved to the size bytes it points at, and the update then sends the new bytes
// there. If it can't be resolved, nothing is written.
void Fill(UMockdevIoctlClient* client, const void* bytes, size_t size) {
    UMockdevIoctlData* arg = umockdev_ioctl_client_get_arg(client);
    UMockdevIoctlData* target = umockdev_ioctl_data_resolve(arg, 0, size, nullptr);
    if (target) {
        umockdev_ioctl_data_update(target, 0, static_cast<guint8*>(const_cast<void*>(bytes)),
                                   static_cast<gint>(size));
    }
}

// Answers each ioctl on an attached node from the Devices passed as data. Each path completes the
// client once and returns TRUE, which tells umockdev that the request has been handled.
gboolean OnIoctl(UMockdevIoctlBase*, UMockdevIoctlClient* client, gpointer data) {
    Devices& d = *static_cast<Devices*>(data);
    std::lock_guard<std::mutex> hold(d.lock);
    const std::string node = umockdev_ioctl_client_get_devnode(client);
    const unsigned long request = umockdev_ioctl_client_get_request(client);
    UMockdevIoctlData* arg = umockdev_ioctl_client_get_arg(client);
    // For the UI_SET_* requests the argument is the number itself, not a pointer to it. For the
    // requests further down it is an address, and this value goes unused.
    const unsigned long value = *reinterpret_cast<unsigned long*>(arg->data);
    // The buffer length is encoded in the request. EVIOCGKEY and EVIOCGBIT therefore have a
    // different number for each length, and are matched below by type and number instead of by the
    // whole value.
    const unsigned size = _IOC_SIZE(request);
    long result = 0;
    if (request == UI_SET_EVBIT) {
        d.calls.push_back("UI_SET_EVBIT " + std::to_string(value));
    } else if (request == UI_SET_RELBIT) {
        d.calls.push_back("UI_SET_RELBIT " + std::to_string(value));
    } else if (request == UI_SET_KEYBIT) {
        d.calls.push_back("UI_SET_KEYBIT " + std::to_string(value));
    } else if (request == UI_DEV_SETUP) {
        // Here the argument is a pointer, so the struct is fetched from the client and copied into
        // a local one before its fields are read.
        UMockdevIoctlData* s = umockdev_ioctl_data_resolve(arg, 0, sizeof(uinput_setup), nullptr);
        uinput_setup setup{};
        std::memcpy(&setup, s->data, sizeof setup);
        char id[64];
        // Hexadecimal, as bus:vendor:product:version; the program's pointer comes out as
        // "6:5a56:1:1".
        std::snprintf(id, sizeof id, "%x:%x:%x:%x", setup.id.bustype, setup.id.vendor,
                      setup.id.product, setup.id.version);
        d.calls.push_back(std::string("UI_DEV_SETUP ") + setup.name + " " + id + " " +
                          std::to_string(setup.ff_effects_max));
    } else if (request == UI_DEV_CREATE) {
        d.calls.emplace_back("UI_DEV_CREATE");
    } else if (request == UI_DEV_DESTROY) {
        d.calls.emplace_back("UI_DEV_DESTROY");
    } else if (request == EVIOCGID) {
        d.calls.push_back(node + " EVIOCGID");
        // The lock is held, so the entry can be handed over by address. A node with no entry gets
        // an id of zeros.
        Fill(client, &d.ids[node], sizeof(input_id));
    } else if (_IOC_TYPE(request) == 'E' && _IOC_NR(request) == 0x18) {
        d.calls.push_back(node + " EVIOCGKEY");
        // One word more than the division gives, so that copying size bytes never runs past the
        // end when size is no multiple of a word. With 8-byte words, 96 bytes give 13 words.
        std::vector<unsigned long> keys(size / sizeof(unsigned long) + 1);
        // Sets the key bit for each button held. For the right button i is 1 and the key 273,
        // which with 64-bit words is bit 17 of word 4.
        for (unsigned i = 0; i < 8; ++i)
            if (d.buttons[node] & (1u << i))
                keys[(BTN_MOUSE + i) / (8 * sizeof(unsigned long))] |=
                    1ul << ((BTN_MOUSE + i) % (8 * sizeof(unsigned long)));
        Fill(client, keys.data(), size);
        // The kernel answers this request with the number of bytes copied, not with zero.
        result = size;
    } else if (_IOC_TYPE(request) == 'E' && _IOC_NR(request) >= 0x20 && _IOC_NR(request) < 0x40) {
        // EVIOCGBIT for event type t has the number 0x20 + t, so 0x20 asks which types the device
        // has and 0x22 which relative axes (EV_REL is 2).
        const unsigned type = _IOC_NR(request) - 0x20;
        d.calls.push_back(node + " EVIOCGBIT " + std::to_string(type));
        // Starts all clear, so a question not covered below is answered with "none".
        std::vector<unsigned char> bits(size);
        // Types 0, 1 and 2 give the byte 7: a device with keys and relative axes, as a mouse has.
        if (d.relative[node] && type == 0 && size > 0)
            bits[0] = (1u << EV_SYN) | (1u << EV_KEY) | (1u << EV_REL);
        // Types 0 and 3 give the byte 9: absolute axes and no relative ones, which is how a node
        // that is no mouse shows itself.
        if (!d.relative[node] && type == 0 && size > 0) bits[0] = (1u << EV_SYN) | (1u << EV_ABS);
        if (d.relative[node] && type == EV_REL && size > 0) bits[0] = (1u << REL_X) | (1u << REL_Y);
        Fill(client, bits.data(), size);
        result = size;
    } else {
        // An unexpected request is logged before it is refused, so it also shows up in the tests
        // that compare the whole list of calls. ENOTTY is the kernel's answer to an ioctl that a
        // device doesn't know.
        d.calls.push_back(node + " ioctl " + std::to_string(request));
        umockdev_ioctl_client_complete(client, -1, ENOTTY);
        return TRUE;
    }
    // The known requests all end here: result is the byte count for the two bitmap questions and 0
    // for the rest.
    umockdev_ioctl_client_complete(client, result, 0);
    return TRUE;
}

// Splits what one write call brought into its events and notes each of them.
gboolean OnWrite(UMockdevIoctlBase*, UMockdevIoctlClient* client, gpointer data) {
    Devices& d = *static_cast<Devices*>(data);
    std::lock_guard<std::mutex> hold(d.lock);
    UMockdevIoctlData* arg = umockdev_ioctl_client_get_arg(client);
    // Counted once a call, however many events it holds: a click of four events in one write adds
    // 1 here and 4 to written.
    ++d.writes;
    // Takes whole events only. Where an input_event is 24 bytes, a write of 96 gives four; a
    // shorter remainder at the end would not be decoded.
    for (gint at = 0; at + static_cast<gint>(sizeof(input_event)) <= arg->data_len;
         at += sizeof(input_event)) {
        input_event e{};
        // Copied out, as the raw bytes need not be aligned for an input_event.
        std::memcpy(&e, arg->data + at, sizeof e);
        d.written.push_back(EventText(e));
    }
    umockdev_ioctl_client_complete(client, arg->data_len, 0);
    return TRUE;
}

// Hands over the node's queued events, oldest first, as many as fit into the caller's buffer.
gboolean OnRead(UMockdevIoctlBase*, UMockdevIoctlClient* client, gpointer data) {
    Devices& d = *static_cast<Devices*>(data);
    std::lock_guard<std::mutex> hold(d.lock);
    const std::string node = umockdev_ioctl_client_get_devnode(client);
    UMockdevIoctlData* arg = umockdev_ioctl_client_get_arg(client);
    std::deque<input_event>& queue = d.queued[node];
    std::vector<input_event> out;
    // Stops before an event that would fit only in part. With 24-byte events a 64-byte buffer
    // takes two, and a third stays queued for the next read.
    while (!queue.empty() &&
           (out.size() + 1) * sizeof(input_event) <= static_cast<size_t>(arg->data_len)) {
        out.push_back(queue.front());
        queue.pop_front();
    }
    // An empty queue answers as a non-blocking node does with nothing to read. A result of 0 would
    // mean the end of the file instead.
    if (out.empty()) {
        umockdev_ioctl_client_complete(client, -1, EAGAIN);
        return TRUE;
    }
    umockdev_ioctl_data_update(arg, 0, reinterpret_cast<guint8*>(out.data()),
                               static_cast<gint>(out.size() * sizeof(input_event)));
    umockdev_ioctl_client_complete(client, static_cast<long>(out.size() * sizeof(input_event)), 0);
    return TRUE;
}

// The one application object the backend's notifiers and timers need.
QCoreApplication& App() {
    // Static because QCoreApplication keeps references to argc and argv for as long as it lives.
    static int argc = 1;
    static char name[] = "linux_devices";
    static char* argv[] = {name, nullptr};
    // Made on the first call and never deleted, so the tests that need it share one object and no
    // destructor runs at exit.
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    return *app;
}

// Gives each test a fresh testbed without devices, and the handlers that answer for the nodes it
// adds. A test adds its nodes first and then starts the reader, pointer or backend, except where
// plugging in is what it tests.
class Emulated : public ::testing::Test {
protected:
    void SetUp() override {
        testbed = umockdev_testbed_new();
        handler = umockdev_ioctl_base_new();
        // The handlers get the address of devices, so that member must outlive the handler object.
        // It does, as TearDown lets the handler go before the fixture is destroyed.
        g_signal_connect(handler, "handle-ioctl", G_CALLBACK(OnIoctl), &devices);
        g_signal_connect(handler, "handle-write", G_CALLBACK(OnWrite), &devices);
        g_signal_connect(handler, "handle-read", G_CALLBACK(OnRead), &devices);
    }
    void TearDown() override {
        // The test body's own objects are gone by now, so a pointer or reader has closed its node
        // while the handlers could still answer.
        if (handler) g_object_unref(handler);
        if (testbed) g_object_unref(testbed);
    }

    // The uinput node, answered by the handlers.
    bool AddUinput() {
        // P is the path under /sys, N the node under /dev, E a udev property and A a sysfs
        // attribute, here the device number. The handler can be attached only once the node
        // exists, hence the order.
        return umockdev_testbed_add_from_string(testbed,
                                                "P: /devices/virtual/misc/uinput\nN: uinput\nE: "
                                                "SUBSYSTEM=misc\nE: DEVNAME=/dev/uinput\n"
                                                "A: dev=10:223\n",
                                                nullptr) &&
               umockdev_testbed_attach_ioctl(testbed, "/dev/uinput", handler, nullptr);
    }

    // An input node with udev's properties (name, value, ...).
    std::string Input(const std::string& sysname, bool relative, input_id id,
                      std::vector<std::string> properties) {
        // Adds the node with its properties and handlers, and returns its path under /sys, which
        // the uevent calls take. No uevent is sent from here.
        const std::string node = "/dev/input/" + sysname;
        const std::string syspath = "/devices/virtual/input/input1/" + sysname;
        std::string record = "P: " + syspath + "\nN: input/" + sysname +
                             "\nE: SUBSYSTEM=input\nE: DEVNAME=" + node + "\nE: ID_INPUT=1\n";
        // Properties are taken in pairs; a last name without a value is left out.
        for (size_t i = 0; i + 1 < properties.size(); i += 2)
            record += "E: " + properties[i] + "=" + properties[i + 1] + "\n";
        // Event nodes have major 13 and minors from 64. The minor follows the order of adding, not
        // the name: event3 added first gets 13:64, event4 after it 13:65.
        record += "A: dev=13:" + std::to_string(64 + nodes_++) + "\n";
        {
            // The answers are in place before the node appears, so that the first ioctl on it
            // already finds them. The scope gives up the lock before the testbed is called, as the
            // handlers need it.
            std::lock_guard<std::mutex> hold(devices.lock);
            devices.ids[node] = id;
            devices.relative[node] = relative;
        }
        EXPECT_TRUE(umockdev_testbed_add_from_string(testbed, record.c_str(), nullptr)) << record;
        EXPECT_TRUE(umockdev_testbed_attach_ioctl(testbed, node.c_str(), handler, nullptr));
        return "/sys" + syspath;
    }
    // Appends, so events queued by separate calls are read in the order of the calls. The node
    // must be the full path, the same key that OnRead looks up.
    void Queue(const std::string& node, std::vector<input_event> events) {
        std::lock_guard<std::mutex> hold(devices.lock);
        for (const input_event& e : events)
            devices.queued[node].push_back(e);
    }

    // How many times the call was made.
    size_t Count(const std::string& call) {
        // Compares whole entries, so a node's own request has to be given with the node's name in
        // front.
        const std::vector<std::string> calls = devices.Calls();
        return static_cast<size_t>(std::count(calls.begin(), calls.end(), call));
    }

    Devices devices;
    UMockdevTestbed* testbed = nullptr;
    UMockdevIoctlBase* handler = nullptr;
    // How many input nodes were added, which gives each its own minor number.
    int nodes_ = 0;
};

TEST_F(Emulated, ThePointerIsMadeOnceWithItsCapabilitiesAndDestroyedAtTheEnd) {
    ASSERT_TRUE(AddUinput());
    {
        UinputPointer pointer;
        ASSERT_TRUE(pointer.Open()) << pointer.Error();
        // Opening again succeeds without a second device: the list of calls below holds just one
        // UI_DEV_CREATE.
        ASSERT_TRUE(pointer.Open());
        EXPECT_TRUE(pointer.Move(5, -3));
        EXPECT_TRUE(pointer.Move(0, 7));
        // No motion is no push: it returns false and adds no write.
        EXPECT_FALSE(pointer.Move(0, 0));
        EXPECT_TRUE(pointer.Primary(true));
        EXPECT_TRUE(pointer.Primary(false));
        // From here on the primary button is the right one, 273 in the events in place of 272.
        pointer.SetLeftHanded(true);
        EXPECT_TRUE(pointer.Primary(true));
        EXPECT_TRUE(pointer.Primary(false));
        EXPECT_TRUE(pointer.Click());
        // The relative axes X and Y (type 2), then the three buttons (type 1). uinput takes these
        // only before UI_DEV_CREATE, so the order is part of what is tested.
        EXPECT_EQ(devices.Calls(),
                  (std::vector<std::string>{
                      "UI_SET_EVBIT 2", "UI_SET_RELBIT 0", "UI_SET_RELBIT 1", "UI_SET_EVBIT 1",
                      "UI_SET_KEYBIT 272", "UI_SET_KEYBIT 273", "UI_SET_KEYBIT 274",
                      "UI_DEV_SETUP Zelvaro pointer 6:5a56:1:1 0", "UI_DEV_CREATE"}));
    }
    // The pointer's destructor has run at the end of the scope. Calls() takes the lock itself, so
    // this comes before the lock below.
    EXPECT_EQ(devices.Calls().back(), "UI_DEV_DESTROY");
    std::lock_guard<std::mutex> hold(devices.lock);
    // Each action ends with a sync event, 0:0:0, and an axis that doesn't move is left out:
    // Move(0, 7) gives 2:1:7 alone. The last four entries are the one Click().
    EXPECT_EQ(devices.written,
              (std::vector<std::string>{"2:0:5", "2:1:-3", "0:0:0", "2:1:7", "0:0:0", "1:272:1",
                                        "0:0:0", "1:272:0", "0:0:0", "1:273:1", "0:0:0", "1:273:0",
                                        "0:0:0", "1:273:1", "0:0:0", "1:273:0", "0:0:0"}));
    // Two moves, four single presses or releases and one whole click: 2 + 4 + 1 = 7 writes.
    EXPECT_EQ(devices.writes, 7u);
}

// AddUinput is not called, so the testbed has no such node and opening fails. The error names the
// path, and the later calls return false instead of writing.
TEST_F(Emulated, APointerWithoutItsNodeSaysWhy) {
    UinputPointer pointer;
    EXPECT_FALSE(pointer.Open("/dev/uinput"));
    EXPECT_NE(pointer.Error().find("/dev/uinput: "), std::string::npos) << pointer.Error();
    EXPECT_FALSE(pointer.Move(1, 1));
    EXPECT_FALSE(pointer.Primary(true));
    EXPECT_FALSE(pointer.Click());
}

// The secondary click is the other button: the right one, or the left one
// on a mouse set up for the left hand; each click is one write.
TEST_F(Emulated, TheSecondaryClickPressesTheOtherButton) {
    ASSERT_TRUE(AddUinput());
    UinputPointer pointer;
    ASSERT_TRUE(pointer.Open()) << pointer.Error();
    EXPECT_TRUE(pointer.Click(true));
    pointer.SetLeftHanded(true);
    EXPECT_TRUE(pointer.Click(true));
    std::lock_guard<std::mutex> hold(devices.lock);
    // The first four events are the right-hand click (273), the last four the left-handed one
    // (272). The sync between press and release makes them two reports, though they go out in a
    // single write.
    EXPECT_EQ(devices.written, (std::vector<std::string>{"1:273:1", "0:0:0", "1:273:0", "0:0:0",
                                                         "1:272:1", "0:0:0", "1:272:0", "0:0:0"}));
    EXPECT_EQ(devices.writes, 2u);
}

// The middle button is the same one whichever hand the mouse is set up for.
TEST_F(Emulated, TheMiddleClickPressesTheMiddleButtonEitherHand) {
    ASSERT_TRUE(AddUinput());
    UinputPointer pointer;
    ASSERT_TRUE(pointer.Open()) << pointer.Error();
    EXPECT_TRUE(pointer.ClickMiddle());
    pointer.SetLeftHanded(true);
    EXPECT_TRUE(pointer.ClickMiddle());
    std::lock_guard<std::mutex> hold(devices.lock);
    EXPECT_EQ(devices.written, (std::vector<std::string>{"1:274:1", "0:0:0", "1:274:0", "0:0:0",
                                                         "1:274:1", "0:0:0", "1:274:0", "0:0:0"}));
    EXPECT_EQ(devices.writes, 2u);
}

// Each node but event3 and event9 has one thing that rules it out, so a node wrongly taken points
// at the rule that failed.
TEST_F(Emulated, OnlyRelativeMiceOtherThanOurOwnAreRead) {
    const input_id mouse{BUS_USB, 0x46d, 0xc077, 0x111};
    // The asterisk marks the resolution in use, 2000 dpi, and not the first one listed.
    Input("event3", true, mouse, {"ID_INPUT_MOUSE", "1", "MOUSE_DPI", "400@125 *2000@125"});
    Input("event4", true, mouse, {"ID_INPUT_MOUSE", "1", "ID_INPUT_TOUCHPAD", "1"});
    Input("event5", true, mouse, {"ID_INPUT_MOUSE", "1", "ID_INPUT_TABLET", "1"});
    // Carries the id of the program's own uinput device. Were it read, the program's pushes would
    // come back to it as mouse motion.
    Input("event6", true, {kOwnPointerId.bustype, kOwnPointerId.vendor, kOwnPointerId.product, 1},
          {"ID_INPUT_MOUSE", "1"});
    Input("event7", true, mouse, {"ID_INPUT_KEYBOARD", "1"});
    // Named a mouse by udev, but its event bits show absolute axes only.
    Input("event8", false, mouse, {"ID_INPUT_MOUSE", "1"});
    Input("event9", true, mouse, {"ID_INPUT_MOUSE", "1"});
    // A node of the input class that is no event node.
    Input("mouse0", true, mouse, {"ID_INPUT_MOUSE", "1"});

    MiceReader reader;
    ASSERT_TRUE(reader.Start());
    EXPECT_EQ(reader.Nodes(), (std::vector<std::string>{"/dev/input/event3", "/dev/input/event9"}));
    // Nothing grabs the mice; touchpads, tablets and keyboards are never opened.
    for (const std::string& call : devices.Calls()) {
        // event6 and event8 are not checked here: what rules them out, the id and the event bits,
        // comes from ioctl answers, so they may be opened.
        EXPECT_EQ(call.find("event4"), std::string::npos) << call;
        EXPECT_EQ(call.find("event5"), std::string::npos) << call;
        EXPECT_EQ(call.find("event7"), std::string::npos) << call;
        EXPECT_EQ(call.find("mouse0"), std::string::npos) << call;
        EXPECT_EQ(call.find("EVIOCGRAB"), std::string::npos) << call;
    }
    std::vector<std::string> event3;
    // "/dev/input/event3" and the space after it are 18 characters, so what is left is the request
    // alone.
    for (const std::string& call : devices.Calls())
        if (call.starts_with("/dev/input/event3")) event3.push_back(call.substr(18));
    // The order on opening: who the device is, which event types it has, which relative axes (type
    // 2), and last the buttons already held.
    EXPECT_EQ(event3,
              (std::vector<std::string>{"EVIOCGID", "EVIOCGBIT 0", "EVIOCGBIT 2", "EVIOCGKEY"}));

    // Three reports at half a pixel a count. 4 and -2 give 2 and -1; a single count gives 0.5,
    // which is no whole pixel and so no motion; the next count makes it 1.
    Queue("/dev/input/event3",
          {Ev(EV_REL, REL_X, 4), Ev(EV_REL, REL_Y, -2), Ev(EV_SYN, SYN_REPORT, 0),
           Ev(EV_REL, REL_X, 1), Ev(EV_SYN, SYN_REPORT, 0), Ev(EV_REL, REL_X, 1),
           Ev(EV_KEY, BTN_LEFT, 1), Ev(EV_SYN, SYN_REPORT, 0)});
    // No MOUSE_DPI on this one, so its 3 counts stay 3 pixels.
    Queue("/dev/input/event9", {Ev(EV_REL, REL_Y, 3), Ev(EV_SYN, SYN_REPORT, 0)});
    std::vector<std::string> motion;
    auto collect = [&](int32_t dx, int32_t dy) {
        motion.push_back(std::to_string(dx) + "," + std::to_string(dy));
    };
    reader.Drain(collect);
    // 2000 dpi: half a pixel a count, the half carried to the next report.
    EXPECT_EQ(motion, (std::vector<std::string>{"2,-1", "1,0", "0,3"}));
    // Bit 0, the left button, from the press in the third report.
    EXPECT_EQ(reader.Buttons("/dev/input/event3"), 1u);
}

// SYN_DROPPED is the kernel's word that events were lost. What came before it in the same report
// and what follows up to the next SYN_REPORT can't be trusted, so the reader has to ask for the
// button state instead.
TEST_F(Emulated, ALostReportIsDroppedWholeAndTheButtonsReadAgain) {
    Input("event3", true, {BUS_USB, 1, 2, 3}, {"ID_INPUT_MOUSE", "1"});
    MiceReader reader;
    ASSERT_TRUE(reader.Start());
    {
        std::lock_guard<std::mutex> hold(devices.lock);
        // Set after Start(), which read the buttons as 0, so a 2 at the end can only come from a
        // second reading.
        devices.buttons["/dev/input/event3"] = 2; // the right button, held meanwhile
    }
    // The 7 is pending when the drop comes and goes with it; the 100 and the left press are
    // skipped up to the sync. The 5 is the first whole report after that.
    Queue("/dev/input/event3",
          {Ev(EV_REL, REL_X, 7), Ev(EV_SYN, SYN_DROPPED, 0), Ev(EV_REL, REL_X, 100),
           Ev(EV_KEY, BTN_LEFT, 1), Ev(EV_SYN, SYN_REPORT, 0), Ev(EV_REL, REL_X, 5),
           Ev(EV_SYN, SYN_REPORT, 0)});
    std::vector<std::string> motion;
    reader.Drain([&](int32_t dx, int32_t dy) {
        motion.push_back(std::to_string(dx) + "," + std::to_string(dy));
    });
    EXPECT_EQ(motion, (std::vector<std::string>{"5,0"}));
    // Just the right button, as the device answered. A 1 or a 3 would mean that the skipped left
    // press had been counted.
    EXPECT_EQ(reader.Buttons("/dev/input/event3"), 2u);
}

TEST_F(Emulated, MicePluggedInAndOutAreTakenAndLet) {
    MiceReader reader;
    ASSERT_TRUE(reader.Start());
    // Starting without a single mouse is no failure, since one may be plugged in later.
    EXPECT_TRUE(reader.Nodes().empty());
    ASSERT_GE(reader.MonitorFd(), 0);
    const std::string syspath = Input("event11", true, {BUS_USB, 1, 2, 3}, {"ID_INPUT_MOUSE", "1"});
    // Adding the node alone announces nothing; this event is what tells the reader's monitor of
    // the new device.
    umockdev_testbed_uevent(testbed, syspath.c_str(), "add");
    // The event arrives some time later, so this tries up to 100 times, 10 ms apart: about a
    // second at most.
    for (int i = 0; i < 100 && reader.Nodes().empty(); ++i) {
        g_usleep(10000);
        // Draining is also what takes up devices that came or went. No motion is queued in this
        // test, so no callback is given.
        reader.Drain(nullptr);
    }
    EXPECT_EQ(reader.Nodes(), (std::vector<std::string>{"/dev/input/event11"}));
    umockdev_testbed_uevent(testbed, syspath.c_str(), "remove");
    for (int i = 0; i < 100 && !reader.Nodes().empty(); ++i) {
        g_usleep(10000);
        reader.Drain(nullptr);
    }
    EXPECT_TRUE(reader.Nodes().empty());
}

// The Wayland backend as a session sees it: the devices are there and read,
// the session goes inactive (another user at the seat) and every file is
// let go, and active again they are taken anew.
TEST_F(Emulated, AnInactiveSessionLetsTheDevicesGoAndTakesThemBackWhenActive) {
    static_cast<void>(App());
    ASSERT_TRUE(AddUinput());
    Input("event3", true, {BUS_USB, 0x46d, 0xc077, 0x111}, {"ID_INPUT_MOUSE", "1"});
    const auto count = [this](const std::string& call) { return Count(call); };
    // Both helpers take the lock on each call, so they must not be used while it is held.
    const auto written = [this] {
        std::lock_guard<std::mutex> hold(devices.lock);
        return devices.written.size();
    };

    // One screen of 1920 by 1080. The pointer starts at its middle, x = 960, and the 4 counts
    // queued below take it to 964.
    EvdevBackend backend({{0, 0, 1920, 1080}}, 0, "/dev/uinput");
    EXPECT_EQ(backend.Problem(), "");
    EvdevEnginePlatform& platform = backend.Platform();
    Queue("/dev/input/event3", {Ev(EV_REL, REL_X, 4), Ev(EV_SYN, SYN_REPORT, 0)});
    Point p;
    ASSERT_TRUE(platform.GetCursorPos(p));
    EXPECT_EQ(p.x, 964);
    platform.Click(ButtonAction::PrimaryClick);
    // One click: press, sync, release, sync. Reading the mouse wrote nothing.
    EXPECT_EQ(written(), 4u);

    backend.SetActive(false);
    EXPECT_EQ(devices.Calls().back(), "UI_DEV_DESTROY");
    // Taken while inactive, to be compared with the count after the return.
    const size_t readsBefore = count("/dev/input/event3 EVIOCGKEY");
    platform.Click(ButtonAction::PrimaryClick);
    // Nothing is written without a device, but the position is remembered: the motion of -10 after
    // the return starts from 500 and ends at 490.
    platform.SetCursorPos(900, 500);
    EXPECT_EQ(written(), 4u);

    backend.SetActive(true);
    EXPECT_EQ(count("UI_DEV_CREATE"), 2u);
    // The mouse is opened anew: its buttons are read again.
    EXPECT_GT(count("/dev/input/event3 EVIOCGKEY"), readsBefore);
    Queue("/dev/input/event3", {Ev(EV_REL, REL_Y, -10), Ev(EV_SYN, SYN_REPORT, 0)});
    ASSERT_TRUE(platform.GetCursorPos(p));
    EXPECT_EQ(std::make_pair(p.x, p.y), std::make_pair(900, 490));
    platform.Click(ButtonAction::PrimaryClick);
    // Four more for this click alone. Neither the click nor the move made while inactive is caught
    // up on.
    EXPECT_EQ(written(), 8u);
}

// A folder of the test's own, with a file of the given text (its folders
// made) or none, and a program that answers as the desktop's tool would.
struct Folder {
    // Removes the folder and what is in it when the object goes.
    QTemporaryDir dir;
    std::string Path(const std::string& name) const {
        return dir.path().toStdString() + "/" + name;
    }
    void Write(const std::string& name, const char* text, bool executable = false) {
        const std::string path = Path(name);
        // An earlier case's file goes first, so that a null text really leaves none.
        std::remove(path.c_str());
        if (text == nullptr) return;
        EXPECT_TRUE(QDir().mkpath(QFileInfo(QString::fromStdString(path)).path()));
        FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr) << path;
        std::fputs(text, f);
        std::fclose(f);
        // Made executable after it is closed, as a program file still open for writing can't be
        // run.
        if (executable) chmod(path.c_str(), 0755);
    }
    // A gsettings that prints value for the mouse's left-handed key (and
    // fails for any other question); nullptr: none on the path.
    void Gsettings(const char* value) {
        // Compares all the arguments as one string and fails for anything but this one question.
        // It uses only what the shell has built in, so it also works where PATH holds nothing but
        // this folder.
        const std::string script =
            value == nullptr ? std::string()
                             : std::string("#!/bin/sh\n[ \"$*\" = \"get "
                                           "org.gnome.desktop.peripherals.mouse left-handed\" ] "
                                           "|| exit 1\necho ") +
                                   value + "\n";
        Write("bin/gsettings", value == nullptr ? nullptr : script.c_str(), true);
    }
};

// The variable set for the object's life, and put back after.
struct Variable {
    // The old value is copied before setenv, which may make the pointer from getenv invalid.
    Variable(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    // A variable that was unset is unset again, which differs from one that was set but empty;
    // that is why the old value is optional.
    ~Variable() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // A copy would put the old value back a second time, perhaps after the variable had been set
    // anew.
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;

private:
    // Kept as a pointer, not copied, so the name has to outlive the object, as a string literal
    // does.
    const char* name_;
    std::optional<std::string> old_;
};

// The desktop's left-handed setting (GNOME's through gsettings, KDE's in
// kcminputrc) makes the program's click press the physical right button,
// and it is read again whenever the session comes back, as the user may
// have changed it meanwhile.
TEST_F(Emulated, TheDesktopsLeftHandedSettingChoosesTheButtonAClickPresses) {
    static_cast<void>(App());
    ASSERT_TRUE(AddUinput());
    Folder folder;
    ASSERT_TRUE(folder.dir.isValid());
    // Nothing of the machine's own desktop is asked.
    Variable path("PATH", folder.Path("bin"));
    Variable config("XDG_CONFIG_HOME", folder.Path("config"));
    // A null gsettings means no such tool on the path and a null kcminputrc no such file. button
    // is the one a primary click should press.
    struct Case {
        const char* gsettings;
        const char* kcminputrc;
        int button;
    };
    // The section gives vendor and product in decimal: 1133 and 49271 are 0x46d and 0xc077.
    const char* usersMouse = "[Libinput][1133][49271][Logitech USB Optical Mouse]\n"
                             "LeftHanded=true\nPointerAcceleration=0.2\n";
    // The program's own device: 23126 is 0x5a56, the vendor it gives itself in UI_DEV_SETUP.
    const char* ownDevice = "[Libinput][23126][1][Zelvaro pointer]\nLeftHanded=true\n";
    const std::vector<Case> cases = {
        // Neither desktop's tool nor file; both saying right-handed.
        {nullptr, nullptr, BTN_LEFT},
        {"false", "[Mouse]\nXLbInptLeftHanded=false\n", BTN_LEFT},
        // GNOME swaps every mouse, the program's too; KWin only the device
        // a section names, so the user's own mouse's setting leaves the
        // program's device unswapped.
        {"true", nullptr, BTN_RIGHT},
        {nullptr, ownDevice, BTN_RIGHT},
        {nullptr, usersMouse, BTN_LEFT},
        {"false", "[Mouse]\nXLbInptLeftHanded=true\n", BTN_LEFT},
    };
    // Clicks, and returns the code of the button pressed, such as "272". It returns another word
    // if the last four events are not exactly a press, a sync, a release and a sync of one button.
    const auto clicked = [&](EvdevBackend& backend) {
        backend.Platform().Click(ButtonAction::PrimaryClick);
        std::lock_guard<std::mutex> hold(devices.lock);
        if (devices.written.size() < 4) return std::string("nothing");
        const std::vector<std::string> last(devices.written.end() - 4, devices.written.end());
        // Skips "1:" and takes three digits, so "1:273:1" gives "273".
        const std::string button = last[0].substr(2, 3);
        const std::vector<std::string> click{"1:" + button + ":1", "0:0:0", "1:" + button + ":0",
                                             "0:0:0"};
        return last == click ? button : "no click";
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.gsettings ? c.gsettings : "no gsettings") + ", " +
                                 (c.kcminputrc ? c.kcminputrc : "no kcminputrc");
        // Both are in place before the backend is made, since it has to know the setting by the
        // first click.
        folder.Gsettings(c.gsettings);
        folder.Write("config/kcminputrc", c.kcminputrc);
        EvdevBackend backend({{0, 0, 1920, 1080}}, 0, "/dev/uinput");
        EXPECT_EQ(clicked(backend), std::to_string(c.button)) << what;
        // Changed while another user had the seat: read anew.
        backend.SetActive(false);
        // Turned to the opposite, with the KDE file removed so that gsettings alone decides. A
        // case that began with the right button now gets "false" and must press the left.
        folder.Gsettings(c.button == BTN_LEFT ? "true" : "false");
        folder.Write("config/kcminputrc", nullptr);
        backend.SetActive(true);
        EXPECT_EQ(clicked(backend), std::to_string(c.button == BTN_LEFT ? BTN_RIGHT : BTN_LEFT))
            << what;
    }
}

// The real program on a Wayland session, offscreen, over these emulated
// devices, with the test's own logind and portal on a private bus (its
// system and session bus both): the pointer device is made at start and
// kept while the session is active, auto-click started from the portal's
// F10 clicks through it, and while another user has the seat the device is
// let go, to be made again once the session is active again.
TEST_F(Emulated, TheProgramOnAWaylandSessionHoldsItsDeviceExactlyWhileTheSessionIsActive) {
    static_cast<void>(App());
    ASSERT_TRUE(AddUinput());
    Input("event3", true, {BUS_USB, 0x46d, 0xc077, 0x111}, {"ID_INPUT_MOUSE", "1"});
    const auto count = [this](const std::string& call) { return Count(call); };
    // Counts presses of the left button only; the releases have the value 0.
    const auto clicks = [this] {
        std::lock_guard<std::mutex> hold(devices.lock);
        return static_cast<size_t>(
            std::count(devices.written.begin(), devices.written.end(), "1:272:1"));
    };

    // The bus comes first, then the two services on it and last the program, so that each finds at
    // its start what it talks to.
    test::UsePrivateBus(true);
    test::LineProcess logind(ZELVARO_FAKE_LOGIND, {});
    test::LineProcess portal(ZELVARO_FAKE_PORTAL, {});
    Folder folder;
    ASSERT_TRUE(folder.dir.isValid());
    // Auto-click's box checked, so the program binds F10 at start.
    folder.Write("config/zelvaro/zelvaro.ini", "[Settings]\r\nCHK3=1\r\n");
    // Right-handed, so that auto-click presses button 272, the one clicks() counts.
    folder.Gsettings("false");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder.Path("run"))));
    // A runtime folder has to be open to its owner alone.
    chmod(folder.Path("run").c_str(), 0700);

    // Begins as a copy of this process's environment, so what the test set up there reaches the
    // program, and only what must differ is changed.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without these two the program can't reach the real display of the machine the test runs on.
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.insert("XDG_SESSION_TYPE", "wayland");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", QString::fromStdString(folder.Path("home")));
    env.insert("XDG_CONFIG_HOME", QString::fromStdString(folder.Path("config")));
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(folder.Path("run")));
    // The test's folder comes first, so its gsettings is found before the system's own.
    env.insert("PATH", QString::fromStdString(folder.Path("bin")) + ":" + env.value("PATH"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(ZELVARO_PROGRAM, {});
    ASSERT_TRUE(program.waitForStarted(5000));
    // Ends the program on every way out, a failed ASSERT included. It is declared after the
    // process and so destroyed before it, while the process object is still there to be killed.
    const struct Stop {
        QProcess& p;
        ~Stop() {
            p.kill();
            static_cast<void>(p.waitForFinished(5000));
        }
    } stop{program};

    // The program asks for the session of its own process id.
    EXPECT_EQ(logind.Saw("session"), QString("session %1").arg(program.processId()));
    EXPECT_EQ(portal.Saw("bound"), "bound auto-click|Turn auto-click on or off|F10");
    // The binding's answer goes out before any press the test sends.
    EXPECT_FALSE(portal.Saw("granted").isEmpty());
    // The device is made at start, before any key is pressed.
    ASSERT_TRUE(test::WaitFor([&] { return count("UI_DEV_CREATE") == 1; }));
    // F10 held 150 ms through the portal: auto-click goes on and stays on.
    const auto press = [&] {
        // Each message is sent with the line the portal prints once it has passed it on, so the
        // hold between the two is timed from the signal and not from the request.
        static_cast<void>(portal.Tell("activate auto-click", "emitted"));
        test::Hold(150);
        static_cast<void>(portal.Tell("deactivate auto-click", "emitted"));
    };
    press();
    // A single press leads to ten clicks or more, so it switched auto-click on and didn't just
    // click once.
    ASSERT_TRUE(test::WaitFor([&] { return clicks() >= 10; })) << clicks();
    EXPECT_EQ(count("UI_DEV_CREATE"), 1u);
    EXPECT_EQ(count("UI_DEV_DESTROY"), 0u);

    static_cast<void>(logind.Tell("active no", "active no"));
    ASSERT_TRUE(test::WaitFor([&] { return count("UI_DEV_DESTROY") == 1; }));
    EXPECT_EQ(count("UI_DEV_CREATE"), 1u);
    static_cast<void>(logind.Tell("active yes", "active yes"));
    ASSERT_TRUE(test::WaitFor([&] { return count("UI_DEV_CREATE") == 2; }));
    // Counted from after the device was made again, so the five further clicks must have gone
    // through the new one.
    const size_t back = clicks();
    EXPECT_TRUE(test::WaitFor([&] { return clicks() >= back + 5; })) << clicks();
    EXPECT_EQ(count("UI_DEV_DESTROY"), 1u);

    // Pressed again, auto-click stops.
    press();
    // Leaves time for a click already under way, so that the count taken next is final. Half a
    // second without another one shows that auto-click is off.
    test::Hold(300);
    const size_t stopped = clicks();
    test::Hold(500);
    EXPECT_EQ(clicks(), stopped);
    // The clicks stopped because of the key, not because the program ended.
    EXPECT_EQ(program.state(), QProcess::Running);
}

// The bench mode (bench/evdev_latency.sh runs it; it asserts nothing about
// speed). The emulated nodes answer through umockdev's thread in this
// process, so its work is in the figures too.
double Percentile(std::vector<double> values, double q) {
    // Sorts its own copy and takes the value at the rounded-down index: of 100 values, the median
    // is at 49 and the 99th percentile at 98. The list must not be empty, as size() - 1 would then
    // wrap round.
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(q * static_cast<double>(values.size() - 1))];
}

// User and system time together, for the whole process (RUSAGE_SELF) or for the calling thread
// alone (RUSAGE_THREAD). Callers take the difference of two readings.
double CpuSeconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Fixed answers for the engine, so that no setting changes during a bench run.
struct HalfSpeed : EngineParams {
    float ACC() const override { return 0.5f; }
    std::optional<int32_t> ACC2() const override { return std::nullopt; }
    int16_t DoubleClickValue() const override { return 0; }
    int32_t DwellInterval() const override { return 20; }
};

// Wide enough that 10,000 reports and their pushes never reach its edge.
const std::vector<ScreenRect> kWideScreen{{0, 0, 400000, 1080}};

// The DISABLED_ prefix keeps this out of ordinary runs; googletest runs it only when asked to
// include disabled tests.
TEST_F(Emulated, DISABLED_BenchReportReadToPushWritten) {
    ASSERT_TRUE(AddUinput());
    Input("event3", true, {BUS_USB, 0x46d, 0xc077, 0x111}, {"ID_INPUT_MOUSE", "1"});
    using Clock = std::chrono::steady_clock;
    // The reader and the pointer of the program, stamped where a report has
    // been read and where its push has been written.
    struct Source : MotionSource {
        void Drain(const std::function<void(int32_t, int32_t)>& motion) override {
            reader.Drain([&](int32_t dx, int32_t dy) {
                // Stamped before the motion is passed on, so the time the engine takes over the
                // report counts towards the latency.
                read = Clock::now();
                motion(dx, dy);
            });
        }
        MiceReader reader;
        Clock::time_point read;
    } source;
    struct Sink : PointerSink {
        void Push(int32_t dx, int32_t dy) override {
            // The two stamps enclose the write alone, which separates the cost of the emulation
            // from that of the engine.
            writing = Clock::now();
            static_cast<void>(pointer.Move(dx, dy));
            written = Clock::now();
        }
        // Only motion is measured, so clicks and presses do nothing here.
        void ClickPrimary() override {}
        void ClickSecondary() override {}
        void ClickMiddle() override {}
        void PressPrimary(bool) override {}
        UinputPointer pointer;
        Clock::time_point writing;
        Clock::time_point written;
    } sink;
    ASSERT_TRUE(sink.pointer.Open("/dev/uinput")) << sink.pointer.Error();
    ASSERT_TRUE(source.reader.Start());
    RelativePointer pointer(kWideScreen, 0);
    EvdevEnginePlatform platform(source, sink, pointer);
    HalfSpeed params;
    MouseEngine engine(platform, params);
    // A first tick with nothing queued, kept out of the figures.
    engine.Timer(0);
    std::vector<double> latency;
    // Of that, the write alone: one round trip through the emulation.
    std::vector<double> write;
    for (int i = 0; i < 10000; ++i) {
        Queue("/dev/input/event3", {Ev(EV_REL, REL_X, 6), Ev(EV_SYN, SYN_REPORT, 0)});
        // Cleared before each tick, so that a tick without a push is recognised below and adds no
        // figure.
        sink.written = {};
        engine.Timer(0);
        if (sink.written == Clock::time_point{}) continue;
        latency.push_back(
            std::chrono::duration<double, std::micro>(sink.written - source.read).count());
        write.push_back(
            std::chrono::duration<double, std::micro>(sink.written - sink.writing).count());
    }
    // Percentile needs at least one value. write is filled in step with latency, so this check
    // covers both.
    ASSERT_FALSE(latency.empty());
    std::printf("bench: report read to push written: median %.1f us, p99 %.1f us over %zu "
                "reports (the write alone: median %.1f us, p99 %.1f us)\n",
                Percentile(latency, 0.5), Percentile(latency, 0.99), latency.size(),
                Percentile(write, 0.5), Percentile(write, 0.99));
}

TEST_F(Emulated, DISABLED_BenchCpuWhileTheMouseMovesAtAThousandHertz) {
    QCoreApplication& app = App();
    ASSERT_TRUE(AddUinput());
    Input("event3", true, {BUS_USB, 0x46d, 0xc077, 0x111}, {"ID_INPUT_MOUSE", "1"});
    EvdevBackend backend(kWideScreen, 0, "/dev/uinput");
    ASSERT_EQ(backend.Problem(), "");
    HalfSpeed params;
    MouseEngine engine(backend.Platform(), params);
    int ticks = 0;
    QtTimers timers([&](int16_t index) {
        engine.Timer(index);
        ++ticks;
    });
    constexpr int kSeconds = 10;
    std::atomic<bool> stop{false};
    // Taken before the mouse thread starts. The process figure then takes in that thread and
    // umockdev's own, while the thread figure is only for this one, which runs the event loop.
    const double processBefore = CpuSeconds(RUSAGE_SELF);
    const double threadBefore = CpuSeconds(RUSAGE_THREAD);
    // The mouse: one report of one count each millisecond, on a schedule
    // that does not drift.
    std::thread mouse([&] {
        // Each wake-up is an absolute time, one millisecond after the last one planned. A late
        // wake-up therefore doesn't push back those that follow.
        timespec at{};
        clock_gettime(CLOCK_MONOTONIC, &at);
        while (!stop) {
            at.tv_nsec += 1000000;
            // Nanoseconds must stay below a whole second: 999,500,000 and 1,000,000 more become
            // 500,000 in the next second.
            if (at.tv_nsec >= 1000000000) {
                at.tv_nsec -= 1000000000;
                ++at.tv_sec;
            }
            clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr);
            Queue("/dev/input/event3", {Ev(EV_REL, REL_X, 1), Ev(EV_SYN, SYN_REPORT, 0)});
        }
    });
    // A tick each 20 ms is about 500 in the ten seconds, with some 20 reports waiting at each.
    timers.SetEnabled(0, true, 20);
    // Precise: a coarse timer this long may run 5 % over.
    QTimer::singleShot(kSeconds * 1000, Qt::PreciseTimer, &app, [&] { app.quit(); });
    const auto started = std::chrono::steady_clock::now();
    app.exec();
    // The time really taken, not the ten seconds planned, is what the percentages are worked out
    // from.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    timers.DisableAll();
    stop = true;
    // Joined before the figures are read, and before the locals that the thread refers to go out
    // of scope.
    mouse.join();
    const double process = CpuSeconds(RUSAGE_SELF) - processBefore;
    const double thread = CpuSeconds(RUSAGE_THREAD) - threadBefore;
    size_t pushes = 0;
    {
        std::lock_guard<std::mutex> hold(devices.lock);
        pushes = devices.writes;
    }
    // The percentages are of one core, so the process, with its several threads, can come to more
    // than 100.
    std::printf("bench: 1000 Hz for %.2f s, accelerator at 50 %%, %d ticks, %zu pushes: CPU %.2f s "
                "(%.1f %%) in the process, %.2f s (%.1f %%) in the program's thread\n",
                seconds, ticks, pushes, process, 100.0 * process / seconds, thread,
                100.0 * thread / seconds);
}

TEST(LeftHanded, TheDesktopsSettingsForTheProgramsOwnDeviceAreRead) {
    // The tool's output is taken as it comes, line end included. Empty output, as from a tool that
    // isn't there, counts as right-handed.
    EXPECT_TRUE(LeftHandedFromGsettings("true\n"));
    EXPECT_FALSE(LeftHandedFromGsettings("false\n"));
    EXPECT_FALSE(LeftHandedFromGsettings(""));
    const std::string own = "[Libinput][23126][1][Zelvaro pointer]\n";
    // Only LeftHanded=true inside the section of the program's own device counts. Spaces round the
    // equals sign and other sections before it make no difference.
    const std::pair<std::string, bool> kde[] = {
        {own + "LeftHanded=true\n", true},
        {"[Keyboard]\nNumLock=0\n\n" + own + "PointerAcceleration=0.2\nLeftHanded = true\n", true},
        {own + "LeftHanded=false\n", false},
        // KWin swaps only the device a section names: the user's own mouse
        // set left-handed leaves the program's device as it is.
        {"[Libinput][1133][49271][Logitech USB Optical Mouse]\nLeftHanded=true\n", false},
        {"[Mouse]\nXLbInptLeftHanded=true\n", false},
        {"[Keyboard]\nLeftHanded=true\n", false},
        {"", false},
    };
    for (const auto& [text, leftHanded] : kde)
        EXPECT_EQ(LeftHandedFromKdeConfig(text), leftHanded) << text;
}

// A sway IPC socket of the test's own that answers one request.
struct FakeSway {
    std::string path;
    int listener = -1;
    std::string payload;
    // Starts at a value that the test doesn't expect, so the 0 it checks for must have come from a
    // real request.
    uint32_t type = 99;
    std::thread thread;

    // The socket is bound and listening before the thread starts, so a client may connect as soon
    // as the constructor returns. The thread uses this object's fields, so the object must stay
    // where it is until the thread has been joined.
    FakeSway(const std::string& folder, const std::string& answer) : path(folder + "/sway.sock") {
        listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // One byte less than the array, which is already zero, so the path always ends with a
        // null.
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        EXPECT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(listen(listener, 1), 0);
        thread = std::thread([this, answer] {
            // Waits until a client connects, so each object needs one connection before its thread
            // can be joined.
            const int fd = accept(listener, nullptr, nullptr);
            if (fd < 0) return;
            // A message begins with the six characters "i3-ipc", then the payload's length at byte
            // 6 and its type at byte 10, four bytes each in the machine's own order.
            char header[14] = {};
            if (recv(fd, header, sizeof header, MSG_WAITALL) == sizeof header) {
                uint32_t length = 0;
                std::memcpy(&length, header + 6, 4);
                std::memcpy(&type, header + 10, 4);
                payload.resize(length);
                static_cast<void>(recv(fd, payload.data(), length, MSG_WAITALL));
                // The answer has the same layout as the request: the magic, the length, type 0 and
                // then the text.
                std::string reply = "i3-ipc";
                const uint32_t numbers[2] = {static_cast<uint32_t>(answer.size()), 0};
                reply.append(reinterpret_cast<const char*>(numbers), sizeof numbers);
                reply += answer;
                // A client that has already hung up gives an error here instead of a signal that
                // would end the test program.
                static_cast<void>(send(fd, reply.data(), reply.size(), MSG_NOSIGNAL));
            }
            close(fd);
        });
    }
    ~FakeSway() {
        // The test may have joined the thread itself, and joining twice is an error.
        if (thread.joinable()) thread.join();
        close(listener);
    }
};

TEST(SwayPlainPointer, TheProgramsDeviceIsKeptFlatAndUnswappedWhereSwayTakesIt) {
    // Vendor and product in decimal, then the name with its space turned into an underscore; the
    // commands below address the device by it.
    EXPECT_EQ(SwayIdentifier(), "23126:1:Zelvaro_pointer");
    // sway answers with one result for each command. A single failure makes the whole a refusal,
    // and so does an empty answer.
    const std::pair<std::string, bool> answers[] = {
        {"[ { \"success\": true }, { \"success\": true }, { \"success\": true } ]", true},
        {"[ { \"success\": true }, { \"success\": false, \"error\": \"x\" } ]", false},
        {"", false},
    };
    for (const auto& [answer, taken] : answers) {
        // An array and not a literal, since mkdtemp writes the name it chose over the X's.
        char folder[] = "/tmp/zelvaro-sway-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        {
            FakeSway sway(folder, answer);
            EXPECT_EQ(TellSwayPlainPointer(sway.path.c_str()), taken) << answer;
            // The thread fills in type and payload, so they may be read only after it has ended.
            sway.thread.join();
            sway.thread = std::thread();
            // Type 0 is the request to run commands.
            EXPECT_EQ(sway.type, 0u);
            // The three settings go out as one message, separated by semicolons, so a single
            // connection is enough.
            EXPECT_EQ(sway.payload, "input 23126:1:Zelvaro_pointer accel_profile flat; "
                                    "input 23126:1:Zelvaro_pointer pointer_accel 0; "
                                    "input 23126:1:Zelvaro_pointer left_handed disabled");
        }
        // The inner scope has closed the socket by now, so the folder can go with the socket file
        // still in it.
        std::filesystem::remove_all(folder);
    }
    // No sway: nothing is asked.
    EXPECT_FALSE(TellSwayPlainPointer(nullptr));
    // An empty path is treated like none, and a path where nothing listens gives false as well.
    EXPECT_FALSE(TellSwayPlainPointer(""));
    EXPECT_FALSE(TellSwayPlainPointer("/nonexistent/sway.sock"));
}

} // namespace
} // namespace zelvaro
