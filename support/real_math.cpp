#include "support/real_math.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>

namespace zelvaro {

namespace {

constexpr double kLn2 = 0.6931471805599453094;
// ln 2 in two parts, so that k * ln 2 is exact for the k that occur.
constexpr double kLn2High = 0.693147180369123816490;
constexpr double kLn2Low = 1.90821492927058770002e-10;

uint64_t BitsOf(double x) {
    uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

double FromBits(uint64_t bits) {
    double x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

// 1/n! for n from 13 down to 1: e^r's series after its first term.
constexpr double kExpSeries[] = {1.0 / 6227020800.0,
                                 1.0 / 479001600.0,
                                 1.0 / 39916800.0,
                                 1.0 / 3628800.0,
                                 1.0 / 362880.0,
                                 1.0 / 40320.0,
                                 1.0 / 5040.0,
                                 1.0 / 720.0,
                                 1.0 / 120.0,
                                 1.0 / 24.0,
                                 1.0 / 6.0,
                                 1.0 / 2.0,
                                 1.0};

// 2 to the power k for a normal result, -1022 <= k <= 1023.
double TwoTo(int k) {
    return FromBits(static_cast<uint64_t>(k + 1023) << 52);
}

} // namespace

double Exp(double x) {
    if (x != x) return x;
    if (x > 709.782712893384) return std::numeric_limits<double>::infinity();
    if (x < -745.2) return 0.0;
    // x = k ln 2 + r with |r| <= ln 2 / 2; e^r from its series.
    const double kd = x / kLn2;
    const int k = static_cast<int>(kd < 0 ? kd - 0.5 : kd + 0.5);
    const double r = (x - k * kLn2High) - k * kLn2Low;
    // The series to r^13 / 13! in Horner's form, smallest terms first: the
    // next term is below 2^-57 for |r| <= ln 2 / 2. Multiplying by the
    // coefficients rather than dividing keeps each call a few dozen cycles.
    double sum = kExpSeries[0];
    for (std::size_t n = 1; n < std::size(kExpSeries); ++n)
        sum = sum * r + kExpSeries[n];
    sum = 1.0 + r * sum;
    // Split the scaling so that neither factor leaves the normal range.
    if (k < -1021) return sum * TwoTo(k + 60) * TwoTo(-60);
    if (k > 1023) return sum * TwoTo(k - 1) * 2.0;
    return sum * TwoTo(k);
}

double Log(double x) {
    if (!(x > 0)) return std::numeric_limits<double>::quiet_NaN();
    if (x == std::numeric_limits<double>::infinity()) return x;
    int shift = 0;
    if (x < 2.2250738585072014e-308) { // subnormal: make it normal first
        x *= TwoTo(54);
        shift = -54;
    }
    // x = m 2^e with m in [sqrt(1/2), sqrt(2)).
    const uint64_t bits = BitsOf(x);
    int e = static_cast<int>((bits >> 52) & 0x7FF) - 1023;
    double m = FromBits((bits & 0x000FFFFFFFFFFFFFull) | (uint64_t{1023} << 52));
    if (m > 1.4142135623730951) {
        m /= 2;
        ++e;
    }
    e += shift;
    // ln m = 2 atanh s, s = (m - 1) / (m + 1), |s| < 0.172.
    const double s = (m - 1) / (m + 1);
    const double s2 = s * s;
    double series = 0.0; // (atanh s) / s - 1, in Horner's form
    for (int n = 31; n >= 3; n -= 2)
        series = s2 * (1.0 / n + series);
    const double lnM = 2 * s + 2 * s * series;
    return e * kLn2High + (lnM + e * kLn2Low);
}

double Pow(double x, double y) {
    if (y == 0) return 1.0;
    return Exp(y * Log(x));
}

} // namespace zelvaro
