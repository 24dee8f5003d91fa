#include "common/DecimalForm.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{

using u64 = std::uint64_t;
__extension__ typedef unsigned __int128 u128;

static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "the decimal form reads the x87 80-bit extended layout");

constexpr u64 kTenTo17 = 100000000000000000ULL;
constexpr u64 kTenTo18 = 1000000000000000000ULL;

// 5^27 is the largest power of five that fits one 64-bit limb.
constexpr int kMaxFiveChunk = 27;
constexpr auto kPowersOfFive = [] {
    std::array<u64, kMaxFiveChunk + 1> powers{};
    powers[0] = 1;
    for (int i = 1; i <= kMaxFiveChunk; ++i) {
        powers[i] = powers[i - 1] * 5;
    }
    return powers;
}();

// Natural number on the stack, little-endian 64-bit limbs. The widest value the conversion
// builds is a 64-bit significand times 5^4970 (about 11 600 bits) or shifted left by
// about 11 400 bits, so 200 limbs always suffice and no call allocates.
class Natural
{
public:
    explicit Natural(u64 value) : size_(value != 0 ? 1 : 0) { limbs_[0] = value; }

    void MultiplyBy(u64 factor)
    {
        u64 carry = 0;
        for (int i = 0; i < size_; ++i) {
            const u128 product = static_cast<u128>(limbs_[i]) * factor + carry;
            limbs_[i] = static_cast<u64>(product);
            carry = static_cast<u64>(product >> 64);
        }
        if (carry != 0) {
            assert(size_ < kLimbs);
            limbs_[size_++] = carry;
        }
    }

    void MultiplyByPowerOfFive(int exponent)
    {
        while (exponent > 0) {
            const int chunk = std::min(exponent, kMaxFiveChunk);
            MultiplyBy(kPowersOfFive[chunk]);
            exponent -= chunk;
        }
    }

    // Returns whether the division left a remainder.
    bool DivideBy(u64 divisor)
    {
        u64 remainder = 0;
        for (int i = size_ - 1; i >= 0; --i) {
            const u128 current = (static_cast<u128>(remainder) << 64) | limbs_[i];
            limbs_[i] = static_cast<u64>(current / divisor);
            remainder = static_cast<u64>(current % divisor);
        }
        Trim();
        return remainder != 0;
    }

    bool DivideByPowerOfFive(int exponent)
    {
        bool inexact = false;
        while (exponent > 0) {
            const int chunk = std::min(exponent, kMaxFiveChunk);
            inexact |= DivideBy(kPowersOfFive[chunk]);
            exponent -= chunk;
        }
        return inexact;
    }

    void ShiftLeft(int bits)
    {
        if (size_ == 0 || bits == 0) {
            return;
        }
        const int limbShift = bits / 64;
        const int bitShift = bits % 64;
        assert(size_ + limbShift + 1 <= kLimbs);
        limbs_[size_ + limbShift] = 0;
        for (int i = size_ - 1; i >= 0; --i) {
            const u64 value = limbs_[i];
            if (bitShift != 0) {
                limbs_[i + limbShift + 1] |= value >> (64 - bitShift);
            }
            limbs_[i + limbShift] = value << bitShift;
        }
        std::fill(limbs_, limbs_ + limbShift, u64{0});
        size_ += limbShift + 1;
        Trim();
    }

    // Returns whether any of the bits shifted out was set.
    bool ShiftRight(int bits)
    {
        if (bits == 0) {
            return false;
        }
        const int limbShift = bits / 64;
        const int bitShift = bits % 64;
        if (limbShift >= size_) {
            const bool lost = size_ != 0;
            size_ = 0;
            return lost;
        }
        bool lost = false;
        for (int i = 0; i < limbShift; ++i) {
            lost |= limbs_[i] != 0;
        }
        if (bitShift != 0) {
            lost |= (limbs_[limbShift] << (64 - bitShift)) != 0;
        }
        const int newSize = size_ - limbShift;
        for (int i = 0; i < newSize; ++i) {
            u64 value = limbs_[i + limbShift] >> bitShift;
            if (bitShift != 0 && i + limbShift + 1 < size_) {
                value |= limbs_[i + limbShift + 1] << (64 - bitShift);
            }
            limbs_[i] = value;
        }
        size_ = newSize;
        Trim();
        return lost;
    }

    u128 Low128() const
    {
        assert(size_ <= 2);
        u128 value = 0;
        if (size_ > 1) {
            value = static_cast<u128>(limbs_[1]) << 64;
        }
        if (size_ > 0) {
            value |= limbs_[0];
        }
        return value;
    }

private:
    void Trim()
    {
        while (size_ > 0 && limbs_[size_ - 1] == 0) {
            --size_;
        }
    }

    static constexpr int kLimbs = 200;
    u64 limbs_[kLimbs];
    int size_;
};

// twiceFloor = floor(2v) and inexact = (2v is not an integer), for v = m * 2^e * 10^s.
// Keeping one bit below the units and a sticky flag is all that ties-to-even needs.
struct HalfUnits {
    u128 twiceFloor;
    bool inexact;
};

HalfUnits ScaleByPowerOfTen(u64 m, int e, int s)
{
    if (s >= 0) {
        // v = m * 5^s * 2^(e + s)
        const int shift = e + s + 1;
        if (s <= kMaxFiveChunk) {
            const u128 product = static_cast<u128>(m) * kPowersOfFive[s];
            if (shift >= 0) {
                return {product << shift, false};
            }
            const int drop = -shift;
            if (drop >= 128) {
                return {0, product != 0};
            }
            const u128 lost = product & ((static_cast<u128>(1) << drop) - 1);
            return {product >> drop, lost != 0};
        }
        Natural n(m);
        n.MultiplyByPowerOfFive(s);
        bool inexact = false;
        if (shift >= 0) {
            n.ShiftLeft(shift);
        } else {
            inexact = n.ShiftRight(-shift);
        }
        return {n.Low128(), inexact};
    }
    // v = m * 2^(e - t) / 5^t
    const int t = -s;
    const int shift = e - t + 1;
    if (t <= kMaxFiveChunk && shift >= 0 && shift <= 63) {
        const u128 dividend = static_cast<u128>(m) << shift;
        const u64 divisor = kPowersOfFive[t];
        return {dividend / divisor, dividend % divisor != 0};
    }
    Natural n(m);
    if (shift > 0) {
        n.ShiftLeft(shift);
    }
    bool inexact = n.DivideByPowerOfFive(t);
    if (shift < 0) {
        inexact |= n.ShiftRight(-shift);
    }
    return {n.Low128(), inexact};
}

// floor(k * log10(2)) for |k| below 20 000; the constant is log10(2) * 2^46 rounded down and
// the error stays far below the distance of any k * log10(2) in that range to an integer.
int FloorLog10OfPowerOfTwo(int k)
{
    return static_cast<int>((static_cast<long long>(k) * 21183102754681LL) >> 46);
}

void WriteEighteenDigits(u64 value, char* out)
{
    for (int i = 17; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

} // namespace

EighteenDigits RoundToEighteenDigits(long double magnitude)
{
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &magnitude, sizeof bytes);
    u64 m;
    std::memcpy(&m, bytes, sizeof m);
    std::uint16_t signAndExponent;
    std::memcpy(&signAndExponent, bytes + 8, sizeof signAndExponent);
    const int biased = signAndExponent & 0x7FFF;
    // Subnormals share the smallest normal exponent; normalising the significand makes the
    // binade estimate below hold for them too.
    int e = (biased == 0 ? 1 : biased) - 16383 - 63;
    const int leadingZeros = std::countl_zero(m);
    m <<= leadingZeros;
    e -= leadingZeros;

    // |x| lies in [2^(e+63), 2^(e+64)), so E is this estimate or one more.
    int exponent = FloorLog10OfPowerOfTwo(e + 63) + 1;
    HalfUnits scaled;
    for (;;) {
        scaled = ScaleByPowerOfTen(m, e, 18 - exponent);
        if ((scaled.twiceFloor >> 1) >= kTenTo17) {
            break;
        }
        --exponent;
    }
    while ((scaled.twiceFloor >> 1) >= kTenTo18) {
        scaled.inexact |= scaled.twiceFloor % 10 != 0;
        scaled.twiceFloor /= 10;
        ++exponent;
    }

    u64 digits = static_cast<u64>(scaled.twiceFloor >> 1);
    const bool halfOrMore = (scaled.twiceFloor & 1) != 0;
    if (halfOrMore && (scaled.inexact || (digits & 1) != 0)) {
        ++digits;
        if (digits == kTenTo18) {
            digits = kTenTo17;
            ++exponent;
        }
    }
    return {digits, exponent};
}

DecimalForm MakeDecimalForm(long double x, int precision, bool limitDecimals, int decimals)
{
    DecimalForm form;
    if (x == 0) {
        return form;
    }
    const EighteenDigits rounded = RoundToEighteenDigits(std::fabs(x));
    char all[18];
    WriteEighteenDigits(rounded.digits, all);

    long long keep = precision;
    if (limitDecimals) {
        const long long byDecimals = static_cast<long long>(rounded.exponent) + decimals;
        if (byDecimals < 0) {
            return form;
        }
        keep = std::min(keep, byDecimals);
    }
    keep = std::min(keep, 18LL);

    int count = static_cast<int>(keep);
    int exponent = rounded.exponent;
    std::memcpy(form.digits, all, static_cast<std::size_t>(count));
    // Rounding half away from zero on the 18-digit text, not on the binary value, is what
    // makes 0.125 show as 0.13 while 2.675 (stored just below) shows as 2.67.
    if (count < 18 && all[count] >= '5') {
        int i = count - 1;
        while (i >= 0 && form.digits[i] == '9') {
            form.digits[i] = '0';
            --i;
        }
        if (i >= 0) {
            ++form.digits[i];
        } else {
            form.digits[0] = '1';
            count = 1;
            ++exponent;
        }
    }
    while (count > 0 && form.digits[count - 1] == '0') {
        --count;
    }
    form.count = count;
    form.exponent = exponent;
    form.negative = count > 0 && std::signbit(x);
    return form;
}
