// The banner drawn in code: its size is its twips at each resolution, it
// holds the look of the picture (a dark gradient under faint streaks) at
// every scale, and its noise comes from a generator that repeats itself.
#include "app/banner_art.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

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

TEST(Banner, DrawnAlikeEveryTime) {
    EXPECT_EQ(DrawBanner(144).greys, DrawBanner(144).greys);
}

TEST(ArtRandom, SplitMix64FromItsSeed) {
    // The generator's published first outputs for seed 0 (Vigna's reference code).
    ArtRandom random(0);
    EXPECT_EQ(random.Next(), 0xE220A8397B1DCDAFull);
    EXPECT_EQ(random.Next(), 0x6E789E6AA1B965F4ull);
    EXPECT_EQ(random.Next(), 0x06C45D188009454Full);
}

} // namespace
} // namespace zelvaro::test
