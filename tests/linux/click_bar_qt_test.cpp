// The click bar's Qt window over the real window logic: a tool window kept
// above that takes no focus, its buttons named and pressed as the model
// says, disabled with the dwell box, hidden with its option, its place kept
// only once the user moved it.
#include "window/click_bar_qt.h"
#include "window/countdown_ring_qt.h"

#include <QCursor>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "linux/qt_app.h"
#include "unit/window/main_window_world.h"

namespace zelvaro::test {
namespace {

class ClickBarQtTest : public WithQtApp, public ::testing::Test {
protected:
    ClickBarQtTest() {
        settings.stored = {{"CHK1", "1"}, {"CLICKBAR", "1"}};
        EXPECT_TRUE(logic.Load());
        settings.writes.clear();
        bar = std::make_unique<ClickBarQt>(logic, QIcon());
        bar->Update();
    }
    std::vector<bool> Checked() const {
        std::vector<bool> on;
        for (std::size_t i = 0; i < kClickBarButtons.size(); ++i)
            on.push_back(bar->Button(i)->isChecked());
        return on;
    }

    CallLog log;
    RecordingSettings settings{log};
    FakeWindowPlatform platform{log};
    IdleEnginePlatform engine;
    FixedWidthMeasurer measurer;
    Tab tb{measurer};
    MainWindow logic{platform, settings, tb, engine};
    std::unique_ptr<ClickBarQt> bar;
};

TEST_F(ClickBarQtTest, AToolWindowAboveTheOthersThatTakesNoFocus) {
    EXPECT_TRUE(bar->isVisible());
    const Qt::WindowFlags flags = bar->windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(bar->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(bar->windowTitle().toStdString(), "Zelvaro clicks");
    for (std::size_t i = 0; i < kClickBarButtons.size(); ++i) {
        EXPECT_EQ(bar->Button(i)->accessibleName().toStdString(), kClickBarButtons[i].caption);
        EXPECT_EQ(bar->Button(i)->focusPolicy(), Qt::NoFocus);
    }
    // The engine finds the bar where it stands.
    const QRect r = bar->frameGeometry();
    EXPECT_TRUE(logic.OnClickBar({r.x() + 1, r.y() + 1}));
    EXPECT_TRUE(settings.writes.empty());
}

TEST_F(ClickBarQtTest, TheButtonsShowTheModelAndFollowTheBoxes) {
    EXPECT_EQ(Checked(), (std::vector<bool>{true, false, false, false, false}));
    QTest::mouseClick(bar->Button(2), Qt::LeftButton);
    EXPECT_EQ(Checked(), (std::vector<bool>{false, false, true, false, false}));
    EXPECT_EQ(logic.Engine().ClickType().Shown(false), DwellClick::Right);
    // A click on the pressed button leaves it pressed.
    QTest::mouseClick(bar->Button(2), Qt::LeftButton);
    EXPECT_EQ(Checked(), (std::vector<bool>{false, false, true, false, false}));
    logic.chkEnable[1].SetValue(0);
    for (std::size_t i = 0; i < kClickBarButtons.size(); ++i)
        EXPECT_FALSE(bar->Button(i)->isEnabled()) << i;
    logic.chkEnable[1].SetValue(1);
    EXPECT_TRUE(bar->Button(0)->isEnabled());
    logic.chkMore[1].UserClick();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(logic.OnClickBar({bar->x() + 1, bar->y() + 1}));
    EXPECT_EQ(settings.writes, (Writes{{"CHK1", "0"}, {"CHK1", "1"}, {"CLICKBAR", "0"}}));
}

TEST_F(ClickBarQtTest, APlaceTheUserMovedItToIsKept) {
    const QPoint from = bar->pos();
    bar->move(from + QPoint(-40, 30));
    logic.chkMore[1].UserClick();
    EXPECT_EQ(settings.writes, (Writes{{"CLICKBAR", "0"},
                                       {"CLICKBARX", std::to_string(from.x() - 40)},
                                       {"CLICKBARY", std::to_string(from.y() + 30)}}));
}

// The ring: around the pointer, above everything, transparent to input,
// never active, 24 pixels at 96 DPI and scaled, and gone when the rest ends.
TEST(CountdownRingQtTest, ShownAroundThePointerDuringARestAndGoneAfter) {
    test::QtApp();
    for (const int dpi : {96, 144}) {
        CountdownRingQt ring(dpi);
        const Qt::WindowFlags flags = ring.windowFlags();
        for (const Qt::WindowType f : {Qt::WindowTransparentForInput, Qt::WindowStaysOnTopHint,
                                       Qt::X11BypassWindowManagerHint, Qt::WindowDoesNotAcceptFocus,
                                       Qt::FramelessWindowHint})
            EXPECT_TRUE(flags.testFlag(f)) << f;
        EXPECT_TRUE(ring.testAttribute(Qt::WA_TranslucentBackground));
        EXPECT_EQ(ring.width(), dpi == 96 ? 24 : 36);
        EXPECT_FALSE(ring.isVisible());
        ring.Show(0.25f);
        EXPECT_TRUE(ring.isVisible());
        EXPECT_EQ(ring.pos() + QPoint(ring.width() / 2, ring.height() / 2), QCursor::pos());
        ring.Show(0.5f);
        EXPECT_EQ(ring.Share(), 0.5f);
        ring.Show(std::nullopt);
        EXPECT_FALSE(ring.isVisible());
    }
}

} // namespace
} // namespace zelvaro::test
