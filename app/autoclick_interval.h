// The spacing of auto-clicks: a fixed interval, or one drawn afresh for each
// click within a share above or below it, from a random source a test can
// script.
#pragma once

#include <cstdint>
#include <random>

namespace zelvaro {

// Uniform 32-bit numbers.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual uint32_t Next() = 0;
};

// The system's: seeded once from the platform's entropy.
class SystemRandom final : public RandomSource {
public:
    SystemRandom();
    uint32_t Next() override;

private:
    std::mt19937 engine_;
};

// The shortest interval any click waits, in milliseconds.
inline constexpr int32_t kShortestAutoClickInterval = 10;

// The interval before the next click: interval itself while spreadPercent is
// 0 (no number is drawn then), else a whole number of milliseconds drawn
// uniformly within spreadPercent of interval either way, and never below
// the shortest.
int32_t DrawAutoClickInterval(int32_t interval, int32_t spreadPercent, RandomSource& random);

} // namespace zelvaro
