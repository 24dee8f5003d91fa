#pragma once

// The only ways a real becomes text in Veltrano, the rounding of slider values, and the
// reading back of numbers the program has shown. Every text is the same whatever locale
// the process runs under: these functions never consult the C, C++ or Qt locale, only
// DisplayFormatSettings.

#include <stdexcept>
#include <string>

// Process-wide display settings. The application establishes them once at start-up, before
// any screen exists, and only reads them afterwards. The separators are single ASCII
// characters written as they are; a separator of 0 means "none".
struct DisplayFormatSettings {
    char decimalSeparator = '.';
    char thousandsSeparator = '\0';
    char dateSeparator = '/';
    std::string shortDatePattern = "yyyy/mm/dd";
};

// (Re)writes the process-wide record. The record already holds these values before the
// first call, so code that runs without the main window (tests, benchmarks) formats the
// same way.
void EstablishDisplayFormatSettings();
const DisplayFormatSettings& CurrentDisplayFormatSettings();

// Thrown by ParseNumber for a text that is not a number in the form the helpers write.
class NumberTextError : public std::runtime_error
{
public:
    explicit NumberTextError(const std::string& text);
};

// Fixed-point text with `digits` decimals and at most `precision` significant digits;
// scientific text when the integer part needs more digits than the precision allows.
std::string FormatFixed(long double x, int precision, int digits);
// Scientific text with `precision` significant digits and at least `digits` exponent digits.
std::string FormatExponent(long double x, int precision, int digits);
// Shortest plain or scientific text with up to 15 significant digits.
std::string FormatGeneral(long double x);
// x rounded to n decimals, ties to even, in extended arithmetic whatever the current
// rounding mode. Throws std::out_of_range when n lies outside -20 ... 20.
long double RoundToDecimals(long double x, int n);
// The value of a text the helpers wrote (also "NAN", "INF", "+INF", "-INF" in any case).
// Throws NumberTextError for anything else.
long double ParseNumber(const std::string& text);
