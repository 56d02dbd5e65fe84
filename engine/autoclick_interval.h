// The spacing of auto-clicks: a fixed interval, or one drawn afresh for each
// click within a share above or below it, from a random source a test can
// script.
#pragma once

#include <cstdint>

namespace zelvaro {

// Uniform 32-bit numbers.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual uint32_t Next() = 0;
};

// The program's own: a small generator (xorshift64*) seeded from the clock
// and where it lives, which is plenty for the spread of clicks and needs
// nothing of the platform.
class SystemRandom final : public RandomSource {
public:
    SystemRandom();
    uint32_t Next() override;

private:
    uint64_t state_;
};

// The shortest interval any click waits, in milliseconds.
inline constexpr int32_t kShortestAutoClickInterval = 10;

// The interval before the next click: interval itself while spreadPercent is
// 0 (no number is drawn then), else a whole number of milliseconds drawn
// uniformly within spreadPercent of interval either way, and never below
// the shortest.
int32_t DrawAutoClickInterval(int32_t interval, int32_t spreadPercent, RandomSource& random);

} // namespace zelvaro
