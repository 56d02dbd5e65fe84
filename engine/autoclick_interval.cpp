#include "engine/autoclick_interval.h"

#include <algorithm>
#include <ctime>

namespace zelvaro {

SystemRandom::SystemRandom() {
    // SplitMix64 spreads the seed's few changing bits over the whole state,
    // which must not be 0.
    // The C runtime's clocks, as the C++ one would bring its exceptions
    // along.
    uint64_t z = (static_cast<uint64_t>(std::time(nullptr)) << 20) ^
                 static_cast<uint64_t>(std::clock()) ^ reinterpret_cast<uintptr_t>(this);
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    state_ = z != 0 ? z : 0x9E3779B97F4A7C15ull;
}

uint32_t SystemRandom::Next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return static_cast<uint32_t>((state_ * 0x2545F4914F6CDD1Dull) >> 32);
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
