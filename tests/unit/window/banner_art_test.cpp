// The banner drawn in code: its size is its twips at each resolution, it
// holds the look of the picture (a dark gradient under faint streaks) at
// every scale, and its noise comes from a generator that repeats itself.
#include "window/banner_art.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace zelvaro::test {
namespace {

struct SizeCase {
    const char* name;
    int dpi;
    int width, height; // 6345 x 930 twips, worked out by hand, halves to even
};

class BannerSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(BannerSize, CoversItsTwips) {
    const SizeCase& c = GetParam();
    const GreyPicture banner = DrawBanner(c.dpi);
    EXPECT_EQ(banner.width, c.width);
    EXPECT_EQ(banner.height, c.height);
    EXPECT_EQ(banner.greys.size(), static_cast<std::size_t>(c.width * c.height));
}

INSTANTIATE_TEST_SUITE_P(Scales, BannerSize,
                         ::testing::Values(SizeCase{"At96", 96, 423, 62},
                                           SizeCase{"At120", 120, 529, 78},
                                           SizeCase{"At144", 144, 634, 93},
                                           SizeCase{"At192", 192, 846, 124}),
                         [](const auto& info) { return std::string(info.param.name); });

// How far a block's mean may stray between the scales, in greys (0.94 seen): the
// fine brush lines are under a pixel wide, so the two scales sample them apart.
constexpr double kBlockTolerance = 1.5;

double RowMean(const GreyPicture& p, int y) {
    double sum = 0;
    for (int x = 0; x < p.width; ++x)
        sum += p.At(x, y);
    return sum / p.width;
}

TEST(Banner, DarkGreyGradientFromTopToBottomAtEveryScale) {
    for (const int dpi : {96, 120, 144, 192}) {
        const GreyPicture banner = DrawBanner(dpi);
        const auto [lo, hi] = std::minmax_element(banner.greys.begin(), banner.greys.end());
        EXPECT_GE(*lo, 5) << dpi;
        EXPECT_LE(*hi, 67) << dpi;
        // About 51 at the top, nearly black at the foot.
        EXPECT_NEAR(RowMean(banner, 0), 55, 6) << dpi;
        EXPECT_NEAR(RowMean(banner, banner.height - 1), 6, 3) << dpi;
        for (int y = 4; y < banner.height; y += 4)
            EXPECT_LT(RowMean(banner, y), RowMean(banner, y - 4) + 1) << dpi << " row " << y;
    }
}

TEST(Banner, TheSamePictureAtTwiceTheScale) {
    // Each pixel at 96 DPI against the four that stand for it at 192.
    const GreyPicture small = DrawBanner(96);
    const GreyPicture large = DrawBanner(192);
    for (int y = 0; y < small.height; ++y)
        for (int x = 0; x < small.width; ++x) {
            const int four = large.At(2 * x, 2 * y) + large.At(2 * x + 1, 2 * y) +
                             large.At(2 * x, 2 * y + 1) + large.At(2 * x + 1, 2 * y + 1);
            ASSERT_LE(std::abs(four - 4 * small.At(x, y)), 4 * 4) << x << "," << y;
        }
}

// The mean grey of a square block of pixels.
double BlockMean(const GreyPicture& p, int left, int top, int side) {
    double sum = 0;
    for (int y = top; y < top + side; ++y)
        for (int x = left; x < left + side; ++x)
            sum += p.At(x, y);
    return sum / (side * side);
}

TEST(Banner, AtOneAndAHalfTimesTheScaleThePictureAt96) {
    const GreyPicture small = DrawBanner(96);
    const GreyPicture large = DrawBanner(144);
    // Half as large again each way, to the pixel that the twips round to.
    EXPECT_NEAR(large.width, small.width * 1.5, 1);
    EXPECT_NEAR(large.height, small.height * 1.5, 1);
    // Every three-by-three block at 144 DPI covers a two-by-two block at 96
    // and holds its greys: the streaks run the same way at the same places.
    double worst = 0;
    for (int y = 0; 3 * y + 3 <= large.height && 2 * y + 2 <= small.height; ++y)
        for (int x = 0; 3 * x + 3 <= large.width && 2 * x + 2 <= small.width; ++x)
            worst = std::max(worst, std::abs(BlockMean(large, 3 * x, 3 * y, 3) -
                                             BlockMean(small, 2 * x, 2 * y, 2)));
    EXPECT_LE(worst, kBlockTolerance);
    // No grey outside the picture's own range.
    const auto [lo, hi] = std::minmax_element(large.greys.begin(), large.greys.end());
    const auto [smallLo, smallHi] = std::minmax_element(small.greys.begin(), small.greys.end());
    EXPECT_GE(*lo, *smallLo - 1);
    EXPECT_LE(*hi, *smallHi);
    // Drawing at another scale carries nothing over to the next drawing.
    EXPECT_EQ(DrawBanner(96).greys, small.greys);
}

#ifdef ZELVARO_BANNER_BMP
// tools/make_art.py draws the banner on its own, with Python's exp, into a
// 24-bit grey bitmap, rows from the bottom: at 96 DPI both give every pixel
// the same grey (the native build draws that file for this test).
TEST(Banner, EveryPixelAsTheArtToolDrawsIt) {
    std::ifstream file(ZELVARO_BANNER_BMP, std::ios::binary);
    ASSERT_TRUE(file) << ZELVARO_BANNER_BMP;
    const std::vector<unsigned char> bmp{std::istreambuf_iterator<char>(file), {}};
    ASSERT_GT(bmp.size(), 54u);
    const auto word = [&](std::size_t at) {
        return static_cast<int>(bmp[at] | bmp[at + 1] << 8 | bmp[at + 2] << 16 | bmp[at + 3] << 24);
    };
    const int offset = word(10), width = word(18), height = word(22);
    const GreyPicture banner = DrawBanner(96);
    ASSERT_EQ(width, banner.width);
    ASSERT_EQ(height, banner.height);
    const int stride = (width * 3 + 3) & ~3;
    ASSERT_GE(bmp.size(), static_cast<std::size_t>(offset + stride * height));
    int differ = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int grey =
                bmp[static_cast<std::size_t>(offset + (height - 1 - y) * stride + 3 * x)];
            if (grey != banner.At(x, y) && ++differ <= 5)
                ADD_FAILURE() << "(" << x << "," << y << "): " << int{banner.At(x, y)}
                              << ", the tool's " << grey;
        }
    EXPECT_EQ(differ, 0);
}
#endif

TEST(ArtRandom, SplitMix64FromItsSeed) {
    // The generator's published first outputs for seed 0 (Vigna's reference code).
    ArtRandom random(0);
    EXPECT_EQ(random.Next(), 0xE220A8397B1DCDAFull);
    EXPECT_EQ(random.Next(), 0x6E789E6AA1B965F4ull);
    EXPECT_EQ(random.Next(), 0x06C45D188009454Full);
}

} // namespace
} // namespace zelvaro::test
