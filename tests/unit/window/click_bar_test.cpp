// The click bar's model over the real window and engine: the pressed button
// follows the next click's type, the buttons do nothing while the dwell's
// box is cleared, and the bar goes where it was left while that is on a screen.
#include "unit/window/main_window_world.h"
#include "window/click_bar.h"

#include <gtest/gtest.h>

namespace zelvaro::test {
namespace {

constexpr std::size_t kLeft = 0, kDouble = 1, kRight = 2, kDrag = 3, kPause = 4;

class ClickBarTest : public MainWindowTest {
protected:
    ClickBar& bar = window.Bar();
    int refreshes = 0;

    void SetUp() override {
        Start();
        bar.refresh = [this] { ++refreshes; };
    }
    std::size_t PressedButton() const {
        std::size_t found = kClickBarButtons.size();
        for (std::size_t i = 0; i < kClickBarButtons.size(); ++i)
            if (bar.Pressed(i)) {
                EXPECT_EQ(found, kClickBarButtons.size()) << "two pressed";
                found = i;
            }
        return found;
    }
    // A rest of 750 ms: fifteen dwell ticks where the pointer stands.
    void Rest() {
        for (int tick = 0; tick < 15; ++tick)
            window.Engine().Timer(1);
    }
};

TEST_F(ClickBarTest, TheButtonsAndCaptionAreNamed) {
    const char* names[] = {"Left", "Double", "Right", "Drag", "Pause"};
    for (std::size_t i = 0; i < kClickBarButtons.size(); ++i)
        EXPECT_EQ(kClickBarButtons[i].caption, names[i]);
    EXPECT_EQ(kClickBarCaption, "Zelvaro clicks");
}

TEST_F(ClickBarTest, DisabledWhileTheDwellBoxIsClearedAndThePressIgnored) {
    EXPECT_FALSE(bar.Enabled());
    bar.Press(kRight);
    EXPECT_EQ(PressedButton(), kLeft);
    EXPECT_EQ(refreshes, 0);
    window.chkEnable[1].SetValue(1);
    EXPECT_TRUE(bar.Enabled());
    EXPECT_EQ(refreshes, 1);
    bar.Press(kRight);
    EXPECT_EQ(PressedButton(), kRight);
    window.chkEnable[1].SetValue(2);
    EXPECT_FALSE(bar.Enabled());
    bar.Press(kPause);
    EXPECT_EQ(PressedButton(), kRight);
    bar.Press(99);
}

TEST_F(ClickBarTest, ThePressedButtonIsTheNextClicksTypeAndGoesBackAfterIt) {
    window.chkEnable[1].SetValue(1);
    enginePlatform.waitGoesOn = false;
    const struct {
        const char* step;
        std::function<void()> act;
        std::size_t pressed;
        std::vector<ButtonAction> clicks;
    } steps[] = {
        {"default", [] {}, kLeft, {}},
        {"double box", [&] { window.chkEnable[2].SetValue(1); }, kDouble, {}},
        {"right chosen", [&] { bar.Press(kRight); }, kRight, {}},
        {"a rest clicks right, then the default",
         [&] { Rest(); },
         kDouble,
         {ButtonAction::SecondaryClick}},
        {"drag chosen", [&] { bar.Press(kDrag); }, kDrag, {}},
        {"a rest presses; the drag shows", [&] { Rest(); }, kDrag, {ButtonAction::PrimaryPress}},
        {"a rest releases", [&] { Rest(); }, kDouble, {ButtonAction::PrimaryRelease}},
        {"pause", [&] { bar.Press(kPause); }, kPause, {}},
        {"a paused rest clicks nothing", [&] { Rest(); }, kPause, {}},
        {"pause again resumes", [&] { bar.Press(kPause); }, kDouble, {}},
    };
    std::size_t shown = kLeft;
    for (const auto& s : steps) {
        enginePlatform.clicks.clear();
        const int before = refreshes;
        s.act();
        EXPECT_EQ(PressedButton(), s.pressed) << s.step;
        EXPECT_EQ(enginePlatform.clicks, s.clicks) << s.step;
        // Whatever changed the pressed button repainted the bar.
        if (s.pressed != shown) {
            EXPECT_GT(refreshes, before) << s.step;
        }
        shown = s.pressed;
    }
}

TEST(ClickBarPlace, TheStoredPlaceWhileOnAScreenElseTheTopRightOfTheWorkArea) {
    const std::vector<ScreenRect> screens{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    const ScreenRect work{0, 0, 1920, 1040};
    const struct {
        std::optional<int32_t> x, y;
        Point place;
    } cases[] = {{std::nullopt, std::nullopt, {1720, 0}},
                 {100, 200, {100, 200}},
                 {2000, 500, {2000, 500}},
                 {3300, 500, {1720, 0}},
                 {-5, 10, {1720, 0}},
                 {100, std::nullopt, {1720, 0}}};
    for (const auto& c : cases) {
        const Point p = ClickBar::Place(c.x, c.y, screens, work, 200);
        EXPECT_EQ(p.x, c.place.x) << c.x.value_or(-1);
        EXPECT_EQ(p.y, c.place.y) << c.x.value_or(-1);
    }
}

TEST_F(ClickBarTest, APointIsOnTheBarOnlyWhileItIsShownThere) {
    EXPECT_FALSE(window.OnClickBar({10, 10}));
    bar.SetScreenRect(ScreenRect{0, 0, 200, 40});
    EXPECT_TRUE(window.OnClickBar({199, 39}));
    EXPECT_FALSE(window.OnClickBar({10, 40}));
    EXPECT_FALSE(window.OnClickBar({-1, 10}));
    EXPECT_TRUE(window.OnClickBar({10, 10}));
    EXPECT_FALSE(window.OnClickBar({200, 10}));
    bar.SetScreenRect(std::nullopt);
    EXPECT_FALSE(window.OnClickBar({10, 10}));
}

} // namespace
} // namespace zelvaro::test
