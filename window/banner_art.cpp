#include "window/banner_art.h"

#include <algorithm>
#include <array>

#include "support/numeric_text.h"
#include "support/real_math.h"
#include "support/twips.h"

namespace zelvaro {

namespace {

// The picture's own measures, in pixels at 96 DPI.
constexpr double kWidth = 423;
constexpr double kHeight = 62;
constexpr double kTopGrey = 51;
constexpr double kBottomGrey = 5;
constexpr double kStreakGrey = 67;
// Streaks run along lines y = c - kSlope * x, rising gently to the right.
constexpr double kSlope = 0.075;
constexpr uint64_t kSeed = 1505;
// Squared distances from a streak, in its widths, and what bounds e^-d^2
// beyond the near one. Each Exp is dear (the banner was the start's dearest
// drawing), so the near streaks are worked out first and the others only
// where they could change a grey; kSlack covers the rounding of the sums.
constexpr double kFarStreak = 40;
constexpr double kNearStreak = 9;
constexpr double kNearBound = 1.24e-4; // above e^-9
constexpr double kSlack = 1e-9;

// A 1-D random function, linearly interpolated between knots `step` apart.
class SmoothNoise {
public:
    // Its knots are found by multiplying by 1/step, as the streaks' distances
    // by 1/width: on every pixel, a division costs several multiplications.
    SmoothNoise(ArtRandom& random, double length, double step) : perStep_(1 / step) {
        knots_.resize(static_cast<std::size_t>(length / step) + 3);
        for (double& k : knots_)
            k = random.Unit();
    }
    double At(double t) const {
        t = std::max(0.0, t) * perStep_;
        const auto i = std::min(static_cast<std::size_t>(t), knots_.size() - 2);
        const double f = t - static_cast<double>(i);
        return knots_[i] * (1 - f) + knots_[i + 1] * f;
    }

private:
    double perStep_;
    std::vector<double> knots_;
};

struct Streak {
    double centre, width, amplitude, perWidth;
};

} // namespace

uint64_t ArtRandom::Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

GreyPicture DrawBanner(int dpi) {
    ArtRandom random(kSeed);
    const double span = kHeight + kSlope * kWidth;
    // A few broad soft streaks and many fine brush lines, all following the slope.
    std::array<Streak, 5> broad{};
    for (Streak& s : broad) {
        s.centre = random.Uniform(0, span);
        s.width = random.Uniform(2.5, 6.0);
        s.amplitude = random.Uniform(5, 11);
        s.perWidth = 1 / s.width;
    }
    const SmoothNoise fine(random, span + 2, 0.7);
    const SmoothNoise along(random, kWidth + 2, 37.0);

    GreyPicture picture;
    picture.width = TwipsToPixels(kBannerWidthTwips, dpi);
    picture.height = TwipsToPixels(kBannerHeightTwips, dpi);
    picture.greys.resize(static_cast<std::size_t>(picture.width) *
                         static_cast<std::size_t>(picture.height));
    // Each pixel samples the picture at its centre, in 96-DPI pixels, so 96
    // DPI gives the picture's own pixels and other scales the same look.
    const double scale = dpi / 96.0;
    // What depends on the column alone is worked out once per column.
    struct Column {
        double x, fade;
    };
    std::vector<Column> columns(static_cast<std::size_t>(picture.width));
    for (int px = 0; px < picture.width; ++px) {
        const double x = std::max(0.0, (px + 0.5) / scale - 0.5);
        columns[static_cast<std::size_t>(px)] = {x, 0.45 + 0.55 * along.At(x)};
    }
    std::size_t at = 0;
    for (int py = 0; py < picture.height; ++py) {
        const double y = std::clamp((py + 0.5) / scale - 0.5, 0.0, kHeight - 1);
        const double down = y / (kHeight - 1);
        const double base = kTopGrey + (kBottomGrey - kTopGrey) * down;
        for (const Column& column : columns) {
            const double x = column.x;
            const double fade = column.fade;
            const double u = y + kSlope * x;
            const double f = fine.At(u);
            const auto grey = [&](double light) {
                // Light fades in and out along each streak, as on brushed
                // metal; streaks brighten the dark ground less towards the
                // bottom.
                return std::min(kStreakGrey,
                                base + (light * fade + 3.0 * f * f * f) * (1.0 - 0.45 * down));
            };
            // The near streaks first. Each farther one adds less than its
            // amplitude times e^-kNearStreak: when even all of that cannot
            // move the pixel to another grey, they are left out.
            double light = 0;
            double farAmplitude = 0;
            for (const Streak& s : broad) {
                const double d = (u - s.centre) * s.perWidth;
                if (d * d < kNearStreak)
                    light += s.amplitude * Exp(-(d * d));
                else if (d * d < kFarStreak)
                    farAmplitude += s.amplitude;
            }
            double shade = grey(light);
            if (farAmplitude > 0 &&
                RoundHalfEven(shade - kSlack) !=
                    RoundHalfEven(grey(light + farAmplitude * kNearBound) + kSlack)) {
                light = 0;
                for (const Streak& s : broad) {
                    // Beyond kFarStreak a streak adds under 11 e^-40, some
                    // 5e-17, far below what can move a grey.
                    const double d = (u - s.centre) * s.perWidth;
                    if (d * d < kFarStreak) light += s.amplitude * Exp(-(d * d));
                }
                shade = grey(light);
            }
            // Halves to even, as nearbyint in the default rounding, at a
            // fraction of its cost on i686.
            picture.greys[at++] = static_cast<uint8_t>(RoundHalfEven(shade));
        }
    }
    return picture;
}

} // namespace zelvaro
