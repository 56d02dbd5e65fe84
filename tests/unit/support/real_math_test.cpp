#include "support/real_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

namespace zelvaro {
namespace {

// Within n units in the last place of the C library's result.
::testing::AssertionResult WithinUlps(double got, double want, int n) {
    const double ulp =
        std::nextafter(std::fabs(want), std::numeric_limits<double>::infinity()) - std::fabs(want);
    if (std::fabs(got - want) <= n * ulp) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << got << " is " << (got - want) / ulp << " ulps from " << want;
}

TEST(RealMath, ExpAgreesWithTheLibraryAcrossItsRange) {
    // Small, the banner's Gaussians (0 to -40), and out to both ends of the
    // normal range, where the scaling by 2^k has to be split.
    for (double x = -40.0; x <= 40.0; x += 0.0137)
        EXPECT_TRUE(WithinUlps(Exp(x), std::exp(x), 2)) << x;
    for (const double x : {0.0, 1e-300, -1e-17, 0.5, -0.5, 0.34657359, -0.34657359, 1.0, -708.3,
                           -700.0, 700.0, 709.7})
        EXPECT_TRUE(WithinUlps(Exp(x), std::exp(x), 2)) << x;
    EXPECT_EQ(Exp(0.0), 1.0);
}

TEST(RealMath, ExpAtAndBeyondTheEnds) {
    EXPECT_EQ(Exp(-746.0), 0.0);
    EXPECT_EQ(Exp(-1e300), 0.0);
    EXPECT_EQ(Exp(710.0), std::numeric_limits<double>::infinity());
    EXPECT_EQ(Exp(std::numeric_limits<double>::infinity()),
              std::numeric_limits<double>::infinity());
    EXPECT_EQ(Exp(-std::numeric_limits<double>::infinity()), 0.0);
    EXPECT_TRUE(std::isnan(Exp(std::numeric_limits<double>::quiet_NaN())));
    // Results below the normal range keep their leading digits.
    EXPECT_NEAR(Exp(-740.0) / std::exp(-740.0), 1.0, 1e-10);
}

TEST(RealMath, LogAgreesWithTheLibrary) {
    for (double x = 0.001; x < 4.0; x += 0.00731)
        EXPECT_TRUE(WithinUlps(Log(x), std::log(x), 2)) << x;
    for (const double x : {1.0, 2.0, 0.5, 1.4142135623730951, 1.4142135623730954, 10.0, 1e300,
                           1e-300, 4.9e-324, std::numeric_limits<double>::max()})
        EXPECT_TRUE(WithinUlps(Log(x), std::log(x), 2)) << x;
    EXPECT_EQ(Log(1.0), 0.0);
    EXPECT_TRUE(std::isnan(Log(0.0)));
    EXPECT_TRUE(std::isnan(Log(-1.0)));
    EXPECT_EQ(Log(std::numeric_limits<double>::infinity()),
              std::numeric_limits<double>::infinity());
}

TEST(RealMath, PowAsTheColourContrastTakesIt) {
    // (c + 0.055) / 1.055 to the 2.4th for every 8-bit channel above the
    // linear part, and a few other powers.
    for (int channel = 11; channel <= 255; ++channel) {
        const double base = (channel / 255.0 + 0.055) / 1.055;
        EXPECT_NEAR(Pow(base, 2.4) / std::pow(base, 2.4), 1.0, 4e-15) << channel;
    }
    for (const auto& [x, y] :
         {std::pair{2.0, 10.0}, {10.0, -3.0}, {0.25, 0.5}, {1.0, 123.0}, {7.5, 1.0}, {1e-3, 2.4}})
        EXPECT_NEAR(Pow(x, y) / std::pow(x, y), 1.0, 4e-15) << x << " ^ " << y;
    EXPECT_EQ(Pow(0.0, 0.0), 1.0);
    EXPECT_EQ(Pow(5.0, 0.0), 1.0);
}

} // namespace
} // namespace zelvaro
