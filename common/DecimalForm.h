#pragma once

// Internal to common/: the decimal form that all formatting helpers start from.

#include <cstdint>

// |x| as 0.d1d2...d18 x 10^exponent, rounded to 18 significant digits, ties to even.
struct EighteenDigits {
    std::uint64_t digits; // d1...d18 as an integer in [10^17, 10^18)
    int exponent;
};

// magnitude must be finite and greater than zero. The digits are those of the exact binary
// value, so they do not depend on how the platform would scale by powers of ten.
EighteenDigits RoundToEighteenDigits(long double magnitude);

// The digits kept for a precision and, for fixed-point text, a number of decimals.
struct DecimalForm {
    char digits[18]; // ASCII '0'...'9', the first not '0', no trailing '0'
    int count = 0;   // 0 for a value that shows as zero
    int exponent = 0;
    bool negative = false;
};

// x must be finite. precision must already be clamped to 2...18. Without limitDecimals the
// precision alone decides how many digits are kept.
DecimalForm MakeDecimalForm(long double x, int precision, bool limitDecimals, int decimals);
