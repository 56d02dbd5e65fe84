#include "support/decimal_to_double.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace zelvaro {
namespace {

// An unsigned integer of any size, least significant 32 bits first: just
// enough arithmetic to compare a decimal number with a double's midpoint.
class BigInt {
public:
    explicit BigInt(std::uint64_t value) {
        while (value != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(value));
            value >>= 32;
        }
    }

    static BigInt FromDigits(std::string_view digits) {
        BigInt n(0);
        std::size_t i = 0;
        while (i < digits.size()) {
            std::uint32_t chunk = 0;
            std::uint32_t scale = 1;
            for (int k = 0; k < 9 && i < digits.size(); ++k, ++i) {
                chunk = chunk * 10 + static_cast<std::uint32_t>(digits[i] - '0');
                scale *= 10;
            }
            n.MulAdd(scale, chunk);
        }
        return n;
    }

    void MulAdd(std::uint32_t factor, std::uint32_t addend) {
        std::uint64_t carry = addend;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t t = static_cast<std::uint64_t>(limb) * factor + carry;
            limb = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    }

    void MulPow5(std::int64_t power) {
        constexpr std::uint32_t kFive13 = 1220703125; // the largest power of 5 in 32 bits
        for (; power >= 13; power -= 13)
            MulAdd(kFive13, 0);
        std::uint32_t rest = 1;
        for (; power > 0; --power)
            rest *= 5;
        MulAdd(rest, 0);
    }

    void ShiftLeft(std::int64_t bits) {
        if (limbs_.empty() || bits <= 0) return;
        const auto whole = static_cast<std::size_t>(bits / 32);
        const auto part = static_cast<unsigned>(bits % 32);
        if (part != 0) {
            std::uint32_t carry = 0;
            for (std::uint32_t& limb : limbs_) {
                const std::uint32_t next = limb >> (32 - part);
                limb = (limb << part) | carry;
                carry = next;
            }
            if (carry != 0) limbs_.push_back(carry);
        }
        limbs_.insert(limbs_.begin(), whole, 0);
    }

    friend int Compare(const BigInt& a, const BigInt& b) {
        if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
        for (std::size_t i = a.limbs_.size(); i-- > 0;) {
            if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
        }
        return 0;
    }

private:
    std::vector<std::uint32_t> limbs_; // no leading zero limbs
};

// Compares digits x 10^exponent with m x 2^power, exactly.
int CompareWithBinary(std::string_view digits, std::int64_t exponent, std::uint64_t m,
                      std::int64_t power) {
    BigInt left = BigInt::FromDigits(digits);
    BigInt right(m);
    // 10^e = 5^e x 2^e: the fives go to whichever side keeps them whole.
    if (exponent >= 0)
        left.MulPow5(exponent);
    else
        right.MulPow5(-exponent);
    const std::int64_t shift = exponent - power;
    if (shift > 0)
        left.ShiftLeft(shift);
    else
        right.ShiftLeft(-shift);
    return Compare(left, right);
}

// A first guess within a few units in the last place. Long double carries
// more bits than the result, so stepping by tens loses little.
double Estimate(std::string_view digits, std::int64_t exponent) {
    const std::size_t used = digits.size() < 19 ? digits.size() : 19;
    std::uint64_t leading = 0;
    for (std::size_t i = 0; i < used; ++i)
        leading = leading * 10 + static_cast<std::uint64_t>(digits[i] - '0');
    long double value = static_cast<long double>(leading);
    for (std::int64_t e = exponent + static_cast<std::int64_t>(digits.size() - used); e != 0;) {
        if (e > 0) {
            value *= 10;
            --e;
        } else {
            value /= 10;
            ++e;
        }
    }
    const double guess = static_cast<double>(value);
    return std::isinf(guess) ? std::numeric_limits<double>::max() : guess;
}

} // namespace

double DecimalToDouble(bool negative, std::string_view digits, std::int64_t exponent) {
    const double zero = negative ? -0.0 : 0.0;
    const double infinity = negative ? -std::numeric_limits<double>::infinity()
                                     : std::numeric_limits<double>::infinity();
    while (!digits.empty() && digits.front() == '0')
        digits.remove_prefix(1);
    while (!digits.empty() && digits.back() == '0') {
        digits.remove_suffix(1);
        ++exponent;
    }
    if (digits.empty()) return zero;

    // No midpoint between two doubles has more than 767 significant digits,
    // so digits past the 800th only matter as "something more": one 1 keeps
    // every comparison below as it would be with all of them.
    constexpr std::size_t kKept = 800;
    std::string shortened;
    if (digits.size() > kKept) {
        exponent += static_cast<std::int64_t>(digits.size() - kKept - 1);
        shortened.assign(digits.substr(0, kKept));
        shortened += '1';
        digits = shortened;
    }

    // The value lies in [10^(magnitude - 1), 10^magnitude).
    const std::int64_t magnitude = static_cast<std::int64_t>(digits.size()) + exponent;
    if (magnitude >= 310) return infinity; // above 1e309
    if (magnitude <= -324) return zero;    // below half the smallest double

    double x = Estimate(digits, exponent);
    for (;;) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &x, sizeof bits);
        const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
        const auto biased = static_cast<std::int64_t>(bits >> 52);
        const std::uint64_t m = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
        const std::int64_t power = biased == 0 ? -1074 : biased - 1075;
        const bool odd = (m & 1) != 0;

        // Above the midpoint to the next double up, or on it with x odd.
        const int above = CompareWithBinary(digits, exponent, 2 * m + 1, power - 1);
        if (above > 0 || (above == 0 && odd)) {
            x = std::nextafter(x, std::numeric_limits<double>::infinity());
            if (std::isinf(x)) return infinity;
            continue;
        }
        if (x == 0) break;
        // The double below is nearer where x begins a binade.
        const bool binadeStart = fraction == 0 && biased > 1;
        const int below = binadeStart ? CompareWithBinary(digits, exponent, 4 * m - 1, power - 2)
                                      : CompareWithBinary(digits, exponent, 2 * m - 1, power - 1);
        if (below < 0 || (below == 0 && odd)) {
            x = std::nextafter(x, 0.0);
            continue;
        }
        break;
    }
    return negative ? -x : x;
}

} // namespace zelvaro
