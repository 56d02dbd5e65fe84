// The start-up work put after the window's first paint: it runs once, after
// that paint, and still runs for a window that never paints.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/after_first_paint_qt.h"
#include "linux/qt_app.h"

namespace zelvaro {
namespace {

// A window that notes its paints in the same log as the work.
class LoggingWindow : public QWidget {
public:
    explicit LoggingWindow(std::vector<std::string>& log) : log_(log) { resize(120, 80); }

protected:
    void paintEvent(QPaintEvent*) override { log_.push_back("paint"); }

private:
    std::vector<std::string>& log_;
};

bool Until(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(5000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// Runs the event loop a while longer, for anything that would come late.
void Settle() {
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

class AfterFirstPaintTest : public ::testing::Test, test::WithQtApp {
protected:
    std::vector<std::string> log;
    int Runs() const { return static_cast<int>(std::count(log.begin(), log.end(), "work")); }
};

TEST_F(AfterFirstPaintTest, RunsOnceAfterTheFirstPaintAndNotBeforeTheLoop) {
    LoggingWindow window(log);
    // A fallback far beyond the test, so that only the paint can start it.
    AfterFirstPaint(
        window, [this] { log.push_back("work"); }, 600000);
    window.show();
    EXPECT_EQ(Runs(), 0);
    ASSERT_TRUE(Until([&] { return Runs() > 0; }));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "paint");
    window.update();
    window.repaint();
    Settle();
    EXPECT_EQ(Runs(), 1);
}

TEST_F(AfterFirstPaintTest, AWindowThatNeverPaintsStillGetsItsWorkOnce) {
    LoggingWindow window(log);
    AfterFirstPaint(
        window, [this] { log.push_back("work"); }, 50);
    // Never shown: no paint comes.
    ASSERT_TRUE(Until([&] { return Runs() > 0; }));
    EXPECT_EQ(log, std::vector<std::string>{"work"});
    window.show();
    ASSERT_TRUE(Until([&] { return log.size() > 1; }));
    Settle();
    EXPECT_EQ(Runs(), 1);
}

TEST_F(AfterFirstPaintTest, AWindowGoneFirstRunsNothing) {
    auto window = std::make_unique<LoggingWindow>(log);
    AfterFirstPaint(
        *window, [this] { log.push_back("work"); }, 50);
    window.reset();
    // Well past the fallback.
    QTest::qWait(300);
    EXPECT_EQ(Runs(), 0);
}

} // namespace
} // namespace zelvaro
