/*
 * Turns the mice's relative motion into a kept pointer position and sends the engine's moves and
 * clicks out through a device of the program's own. The motion source is drained into that
 * position before each read or move of the cursor, and also whenever a watched file becomes
 * readable. Clicks go to the sink, spaced from the last recorded release. The backend owns the
 * reader, the device and the position, and rebuilds its notifiers whenever the set of open files
 * changes.
 */
#include "engine/engine_platform_evdev.h"

#include <QSocketNotifier>

#include <chrono>
#include <cstdlib>

#include "engine/mice_evdev.h"
#include "engine/pointer_uinput.h"

namespace zelvaro {

void EvdevEnginePlatform::Drain() {
    source_.Drain([this](int32_t dx, int32_t dy) { pointer_.Move(dx, dy); });
}

bool EvdevEnginePlatform::GetCursorPos(Point& point) {
    Drain();
    point = pointer_.Position();
    return true;
}

void EvdevEnginePlatform::SetCursorPos(int32_t x, int32_t y) {
    // The hand's motion up to now counts first, so the push lands where the
    // engine asked, as an absolute move would.
    Drain();
    // PushTo answers with the relative step to send; a step of 0,0 sends nothing.
    const Point push = pointer_.PushTo(x, y);
    if (push.x != 0 || push.y != 0) sink_.Push(push.x, push.y);
}

int64_t EvdevEnginePlatform::Now() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Blocks the thread for the rest of the spacing: with a release 15 ms ago it sleeps 40 - 15 = 25
// ms, and from 40 ms on not at all. Before the first release lastClick_ holds no time, hence the
// flag.
void EvdevEnginePlatform::SpaceFromLastClick() {
    if (!clicked_) return;
    const int64_t since = Now() - lastClick_;
    if (since >= 0 && since < kUinputClickSpacing)
        Sleep(static_cast<uint32_t>(kUinputClickSpacing - since));
}

void EvdevEnginePlatform::Released() {
    clicked_ = true;
    lastClick_ = Now();
}

void EvdevEnginePlatform::Click(ButtonAction action) {
    switch (action) {
    case ButtonAction::PrimaryClick:
        SpaceFromLastClick();
        sink_.ClickPrimary();
        Released();
        break;
    case ButtonAction::SecondaryClick:
        SpaceFromLastClick();
        sink_.ClickSecondary();
        Released();
        break;
    case ButtonAction::MiddleClick:
        sink_.ClickMiddle();
        break;
    // A press waits but records no time, since the spacing counts from the release that ends the
    // drag.
    case ButtonAction::PrimaryPress:
        SpaceFromLastClick();
        sink_.PressPrimary(true);
        break;
    case ButtonAction::PrimaryRelease:
        sink_.PressPrimary(false);
        Released();
        break;
    }
}

bool EvdevEnginePlatform::KeyPressed(Key key) {
    return key == Key::AutoClick && key_.Take();
}

std::string AccessProblem(bool uinputOpen, bool readerStarted, size_t miceOpen,
                          const std::vector<std::string>& miceRefused) {
    // One mouse that opens is enough, whatever else was refused, and having no mouse plugged in is
    // no access problem. With the reader started, miceMissing therefore implies a refused entry,
    // which front() below relies on.
    const bool miceMissing = !readerStarted || (miceOpen == 0 && !miceRefused.empty());
    if (uinputOpen && !miceMissing) return {};
    std::string what;
    if (!uinputOpen) what = "/dev/uinput";
    if (miceMissing) {
        if (!what.empty()) what += " and ";
        what += readerStarted ? "the mice (" + miceRefused.front() + ")" : "udev";
    }
    return "No access to " + what +
           ": install the package's udev rule or add yourself to the input group.";
}

class EvdevBackend::Mice : public MotionSource {
public:
    void Drain(const std::function<void(int32_t, int32_t)>& motion) override {
        reader.Drain(motion);
    }
    MiceReader reader;
};

class EvdevBackend::Device : public PointerSink {
public:
    void Push(int32_t dx, int32_t dy) override { static_cast<void>(pointer.Move(dx, dy)); }
    void ClickPrimary() override { static_cast<void>(pointer.Click()); }
    void ClickSecondary() override { static_cast<void>(pointer.Click(true)); }
    void ClickMiddle() override { static_cast<void>(pointer.ClickMiddle()); }
    void PressPrimary(bool down) override { static_cast<void>(pointer.Primary(down)); }
    UinputPointer pointer;
};

EvdevBackend::EvdevBackend(std::vector<ScreenRect> screens, size_t primary, const char* uinputNode)
    : pointer_(std::move(screens), primary), mice_(std::make_unique<Mice>()),
      device_(std::make_unique<Device>()), uinputNode_(uinputNode) {
    // The platform keeps references to all three, so they must exist before it and outlive it; the
    // members' declaration order sees to that.
    platform_ = std::make_unique<EvdevEnginePlatform>(*mice_, *device_, pointer_);
    Open();
}

void EvdevBackend::Open() {
    // On sway the program's device is kept out of the settings for all
    // pointers, so its primary button needs no swapping.
    const bool plain = TellSwayPlainPointer(std::getenv("SWAYSOCK"));
    device_->pointer.SetLeftHanded(!plain && DesktopIsLeftHanded());
    const bool uinputOpen = device_->pointer.Open(uinputNode_.c_str());
    const bool started = mice_->reader.Start();
    problem_ = AccessProblem(uinputOpen, started, mice_->reader.DeviceFds().size(),
                             mice_->reader.Refused());
    Watch();
}

void EvdevBackend::SetActive(bool active) {
    if (active) {
        Open();
        return;
    }
    mice_->reader.Stop();
    device_->pointer.Close();
    Watch();
}

EvdevBackend::~EvdevBackend() {
    // The notifiers go before the reader closes the files they watch.
    notifiers_.clear();
}

void EvdevBackend::Watch() {
    std::vector<int> fds = mice_->reader.DeviceFds();
    if (mice_->reader.MonitorFd() >= 0) fds.push_back(mice_->reader.MonitorFd());
    // Unchanged files keep their notifiers, so the call after every activation costs little.
    if (fds == watched_) return;
    watched_ = fds;
    // Called from a notifier's own signal too, so the old ones go later.
    for (auto& notifier : notifiers_) {
        // Deletion waits for the event loop, and until then the old notifier must not fire.
        notifier->setEnabled(false);
        notifier.release()->deleteLater();
    }
    notifiers_.clear();
    for (const int fd : fds) {
        auto notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, notifier.get(), [this] {
            // Whichever file woke the loop, all waiting motion is taken in first; the files are
            // compared afterwards, as mice may have come or gone.
            platform_->Drain();
            Watch();
        });
        notifiers_.push_back(std::move(notifier));
    }
}

} // namespace zelvaro
