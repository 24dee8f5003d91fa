#include "common/DisplayFormats.h"

#include <cfenv>
#include <cmath>
#include <string>

// Built with -frounding-math (see CMakeLists.txt) so the compiler keeps the products on
// the rounding mode the call sets.

namespace
{

// Extended constants as the compiler rounds the literals: 10^-n is not the reciprocal of
// 10^n computed at run time, which would round twice.
constexpr long double kPowersOfTen[41] = {
    1e-20L, 1e-19L, 1e-18L, 1e-17L, 1e-16L, 1e-15L, 1e-14L, 1e-13L, 1e-12L, 1e-11L, 1e-10L,
    1e-9L,  1e-8L,  1e-7L,  1e-6L,  1e-5L,  1e-4L,  1e-3L,  1e-2L,  1e-1L,  1e0L,   1e1L,
    1e2L,   1e3L,   1e4L,   1e5L,   1e6L,   1e7L,   1e8L,   1e9L,   1e10L,  1e11L,  1e12L,
    1e13L,  1e14L,  1e15L,  1e16L,  1e17L,  1e18L,  1e19L,  1e20L};

// Keeps a value's computation on its side of a rounding mode change.
void Pin(long double& value)
{
    __asm__ __volatile__("" : "+m"(value) : : "memory");
}

} // namespace

long double RoundToDecimals(long double x, int n)
{
    if (n < -20 || n > 20) {
        throw std::out_of_range("RoundToDecimals: " + std::to_string(n) +
                                " decimals is outside -20...20");
    }
    const int savedMode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    long double value = x;
    Pin(value);
    value = std::nearbyint(value * kPowersOfTen[20 + n]) * kPowersOfTen[20 - n];
    Pin(value);
    std::fesetround(savedMode);
    return value;
}
