#include "app/autoclick_interval.h"

#include <algorithm>

namespace zelvaro {

SystemRandom::SystemRandom() : engine_(std::random_device{}()) {}

uint32_t SystemRandom::Next() {
    return static_cast<uint32_t>(engine_());
}

int32_t DrawAutoClickInterval(int32_t interval, int32_t spreadPercent, RandomSource& random) {
    const int64_t base = std::max<int64_t>(interval, kShortestAutoClickInterval);
    if (spreadPercent <= 0) return static_cast<int32_t>(base);
    const int64_t spread = base * std::min(spreadPercent, 100) / 100;
    const int64_t low = std::max<int64_t>(base - spread, kShortestAutoClickInterval);
    const int64_t high = base + spread;
    // The 32 random bits scaled onto the span, so that no value is favoured
    // by more than one part in four million.
    const auto span = static_cast<uint64_t>(high - low + 1);
    const uint64_t offset = (static_cast<uint64_t>(random.Next()) * span) >> 32;
    return static_cast<int32_t>(low + static_cast<int64_t>(offset));
}

} // namespace zelvaro
