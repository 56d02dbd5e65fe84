// TimZOR on Qt: ticks at their intervals, none for a stopped timer, and a
// pump inside a tick runs no nested tick of the same timer.
#include "engine/timers_qt.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <vector>

#include "linux/qt_app.h"

namespace zelvaro {
namespace {

void RunFor(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

TEST(QtTimers, ATickThatPumpsRunsNoNestedTickOfItsOwnTimer) {
    test::QtApp();
    int depth = 0;
    int deepest = 0;
    int ticks = 0;
    QtTimers* self = nullptr;
    QtTimers timers([&](int16_t index) {
        ++ticks;
        deepest = std::max(deepest, ++depth);
        // Pump through three intervals, as the auto-click's wait for a key
        // once did, and hand the timer's own tick in as a pump could.
        RunFor(70);
        self->OnTimer(index);
        --depth;
    });
    self = &timers;
    timers.SetEnabled(3, true, 20);
    EXPECT_TRUE(timers.Enabled(3));
    EXPECT_EQ(timers.Interval(3), 20u);
    RunFor(300);
    timers.SetEnabled(3, false, 0);
    EXPECT_GE(ticks, 2);
    EXPECT_EQ(deepest, 1);
}

TEST(QtTimers, AStoppedTimerTicksNoMoreAndOthersRunOn) {
    test::QtApp();
    std::vector<int16_t> seen;
    QtTimers timers([&](int16_t index) { seen.push_back(index); });
    timers.SetEnabled(0, true, 20);
    timers.SetEnabled(2, true, 50);
    timers.SetEnabled(7, true, 10); // no such timer
    RunFor(120);
    timers.SetEnabled(0, false, 0);
    const std::size_t before = seen.size();
    EXPECT_GT(before, 2u);
    seen.clear();
    // A tick handed out by hand for a stopped timer is dropped.
    timers.OnTimer(0);
    RunFor(120);
    for (const int16_t index : seen)
        EXPECT_EQ(index, 2);
    EXPECT_FALSE(seen.empty());
    timers.DisableAll();
    EXPECT_FALSE(timers.Enabled(2));
}

} // namespace
} // namespace zelvaro
