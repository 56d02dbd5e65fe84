#include "engine/relative_pointer.h"
#include "unit/engine/screens_world.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace zelvaro {
namespace {

std::string Text(Point p) {
    return std::to_string(p.x) + "," + std::to_string(p.y);
}

// Two screens side by side with the right one lower and shorter, and a third
// above the left one's right half: the union has notches and a gap.
const std::vector<ScreenRect> kDesk = {
    {0, 0, 1920, 1080}, {1920, 200, 1280, 720}, {960, -600, 800, 600}};

Point NearestOnDesk(const std::vector<ScreenRect>& screens, int64_t x, int64_t y) {
    return test::NearestOnScreens(screens, x, y);
}

TEST(RelativePointer, StartsAtThePrimaryCentreAndStaysOnTheScreens) {
    struct Case {
        const char* what;
        std::vector<Point> moves;
        Point expected;
    };
    const Case cases[] = {
        {"no motion", {}, {960, 540}},
        {"within the primary", {{-100, 40}}, {860, 580}},
        {"off the left edge", {{-5000, 0}}, {0, 540}},
        {"into the notch below the third screen's left", {{-900, -1000}}, {60, 0}},
        {"up onto the third screen", {{100, -1000}}, {1060, -460}},
        {"across onto the lower right screen", {{1500, 300}}, {2460, 840}},
        {"off its bottom", {{1500, 300}, {0, 500}}, {2460, 919}},
        {"back over the gap above it", {{1500, 300}, {0, -1000}}, {2460, 200}},
        {"far past every edge",
         {{std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()},
          {std::numeric_limits<int32_t>::max(), 0}},
         {3199, 919}},
    };
    for (const Case& c : cases) {
        RelativePointer pointer(kDesk, 0);
        for (Point m : c.moves)
            pointer.Move(m.x, m.y);
        EXPECT_EQ(Text(pointer.Position()), Text(c.expected)) << c.what;
    }
}

TEST(RelativePointer, AnyPrimaryAndAnEmptyDeskHaveACentre) {
    EXPECT_EQ(Text(RelativePointer(kDesk, 1).Position()), "2560,560");
    EXPECT_EQ(Text(RelativePointer(kDesk, 7).Position()), "960,540");
    EXPECT_EQ(Text(RelativePointer({}, 0).Position()), "960,540");
    EXPECT_EQ(Text(RelativePointer({{0, 0, 0, 0}, {100, 100, 10, 10}}, 0).Position()), "105,105");
}

TEST(RelativePointer, PushesComeOutAsTheMotionThatWasAddedToThePosition) {
    RelativePointer pointer(kDesk, 0);
    EXPECT_EQ(Text(pointer.PushTo(1000, 500)), "40,-40");
    EXPECT_EQ(Text(pointer.Position()), "1000,500");
    // The screens hold a push back as they hold the hand.
    EXPECT_EQ(Text(pointer.PushTo(-300, 500)), "-1000,0");
    EXPECT_EQ(Text(pointer.Position()), "0,500");
    EXPECT_EQ(Text(pointer.PushTo(3000, 100)), "3000,-300");
    EXPECT_EQ(Text(pointer.Position()), "3000,200");
}

TEST(RelativePointer, AScreenGoneTakesThePointerToTheNearestLeft) {
    RelativePointer pointer(kDesk, 0);
    pointer.Move(1500, 300);
    pointer.SetScreens({kDesk[0]});
    EXPECT_EQ(Text(pointer.Position()), "1919,840");
    pointer.SetScreens(kDesk);
    EXPECT_EQ(Text(pointer.Position()), "1919,840");
}

TEST(RelativePointer, ClampsToTheNearestPointOfTheUnion) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int32_t> step(-3000, 3000);
    RelativePointer pointer(kDesk, 0);
    Point slow = pointer.Position();
    for (int i = 0; i < 20000; ++i) {
        const int32_t dx = step(random);
        const int32_t dy = step(random);
        pointer.Move(dx, dy);
        slow = NearestOnDesk(kDesk, int64_t{slow.x} + dx, int64_t{slow.y} + dy);
        ASSERT_EQ(Text(pointer.Position()), Text(slow)) << "move " << i;
    }
}

TEST(CountScaler, FastSensorsAreNormalisedWithTheirRemaindersCarried) {
    struct Case {
        int32_t dpi;
        std::vector<int32_t> counts;
        std::vector<int32_t> pixels;
    };
    const Case cases[] = {
        {0, {1, -7, 300}, {1, -7, 300}},
        {400, {1, -7, 300}, {1, -7, 300}},
        {999, {1, 1, 1}, {1, 1, 1}},
        {1000, {1, -7, 300}, {1, -7, 300}},
        {2000, {1, 1, 1, 1, 3, 1}, {0, 1, 0, 1, 1, 1}},
        {1600, {16, 1, 1, 1, 1, 1, 1, 1, 1}, {10, 0, 1, 0, 1, 1, 0, 1, 1}},
        // A remainder carries across a turn of the hand, so back and forth
        // nets out.
        {2000, {1, -1, -1, 1}, {0, 0, 0, 0}},
        {3200, {-5, -5, 10}, {-1, -2, 3}},
        {16000,
         {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()},
         {134217727, -134217727}},
    };
    for (const Case& c : cases) {
        CountScaler x(c.dpi);
        CountScaler y(c.dpi);
        std::vector<int32_t> gotX;
        std::vector<int32_t> gotY;
        for (int32_t n : c.counts) {
            gotX.push_back(x.Scale(n, 0).x);
            gotY.push_back(y.Scale(0, n).y);
        }
        EXPECT_EQ(gotX, c.pixels) << "dpi " << c.dpi;
        EXPECT_EQ(gotY, c.pixels) << "dpi " << c.dpi;
    }
}

TEST(CountScaler, NothingIsLostOverALongRun) {
    std::mt19937 random(3);
    std::uniform_int_distribution<int32_t> counts(-40, 40);
    for (int32_t dpi : {1000, 1200, 1600, 2400, 3200, 12000}) {
        CountScaler scaler(dpi);
        int64_t in = 0;
        int64_t out = 0;
        for (int i = 0; i < 5000; ++i) {
            const int32_t n = counts(random);
            in += n;
            out += scaler.Scale(n, -n).x;
            // Whatever is still carried is less than one pixel.
            const int64_t carried = in * 1000 - out * dpi;
            ASSERT_LT(carried < 0 ? -carried : carried, dpi) << "dpi " << dpi << " report " << i;
        }
    }
}

TEST(MouseDpi, TheMarkedEntryElseTheLast) {
    struct Case {
        const char* text;
        int32_t dpi;
    };
    const Case cases[] = {
        {"1000", 1000},
        {"800@125", 800},
        {"400@125 *800@125 1600@125", 800},
        {"*1200@500 2400@500", 1200},
        {"400 800 1600", 1600},
        {"  400   *3200  ", 3200},
        {"", 0},
        {"   ", 0},
        {"fast", 0},
        {"-400", 0},
        {"0", 0},
        {"800@", 0},
        {"800@12x", 0},
        {"400 *", 0},
        {"99999999999", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MouseDpiFromProperty(c.text), c.dpi) << '"' << c.text << '"';
}

} // namespace
} // namespace zelvaro
