/*
 * Turns extended reals into the program's display text and reads that text back, using only the
 * separator in the process-wide settings record. Each Format function first returns a fixed word
 * for NaN or an infinity. Otherwise it asks MakeDecimalForm for the rounded digits and lays them
 * out in a TextBuffer as fixed-point or scientific text. ParseNumber checks text against the
 * numeric grammar with the current separator, hands the match to the C library under a private "C"
 * locale, and falls back to the special words. Writing and reading both use gSettings, so text
 * written under one separator does not parse under another.
 */
#include "common/DisplayFormats.h"

#include "common/DecimalForm.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace
{

// The record every helper reads. It starts with the defaults of DisplayFormatSettings, and
// EstablishDisplayFormatSettings only resets it to them.
DisplayFormatSettings gSettings;

// MakeDecimalForm requires precision in 2...18, and 18 is also the size of DecimalForm::digits.
int ClampPrecision(int precision)
{
    return std::clamp(precision, 2, 18);
}

// Long enough for any text below: sign, 18 integer digits, separator, 18 decimals, or a
// scientific text with an exponent of up to five digits.
class TextBuffer
{
public:
    // Writes at length_ and advances it. Nothing here checks the 64-character limit, so every
    // caller's text has to fit.
    void Put(char c) { text_[length_++] = c; }
    void PutDigits(const char* digits, int count)
    {
        for (int i = 0; i < count; ++i) {
            Put(digits[i]);
        }
    }
    // A count of zero or less writes nothing, so callers can pass differences such as minDigits -
    // count without clamping them.
    void PutZeros(int count)
    {
        for (int i = 0; i < count; ++i) {
            Put('0');
        }
    }
    // "E", the sign when negative or when forced, then the magnitude with at least
    // minDigits digits.
    void PutExponent(int value, bool plusSign, int minDigits)
    {
        Put('E');
        if (value < 0) {
            Put('-');
        } else if (plusSign) {
            Put('+');
        }
        // Negating in unsigned arithmetic yields the magnitude even for INT_MIN, whose negation as
        // an int would overflow; -12 gives 12.
        unsigned magnitude =
            value < 0 ? 0U - static_cast<unsigned>(value) : static_cast<unsigned>(value);
        char reversed[12];
        int count = 0;
        do {
            reversed[count++] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        // Digits came out lowest first and are written back in reverse. With minDigits 3 and
        // magnitude 7 the text is 007, and a longer magnitude gets no padding.
        PutZeros(minDigits - count);
        while (count > 0) {
            Put(reversed[--count]);
        }
    }
    std::string Text() const { return std::string(text_, static_cast<std::size_t>(length_)); }

private:
    char text_[64];
    int length_ = 0;
};

// A minimum of exponent digits only applies for 0...4; anything else means "as few as
// needed".
int MinimumExponentDigits(int requested)
{
    return requested >= 0 && requested <= 4 ? requested : 0;
}

const char* SpecialValueText(long double x)
{
    if (std::isnan(x)) {
        return "NAN";
    }
    if (std::isinf(x)) {
        return x > 0 ? "INF" : "-INF";
    }
    return nullptr;
}

// The scientific text of FormatGeneral: only the digits the form has, and no "+" on the
// exponent.
std::string ScientificText(const DecimalForm& form, int minExponentDigits)
{
    TextBuffer out;
    if (form.negative) {
        out.Put('-');
    }
    out.Put(form.count > 0 ? form.digits[0] : '0');
    if (form.count > 1) {
        out.Put(CurrentDisplayFormatSettings().decimalSeparator);
        out.PutDigits(form.digits + 1, form.count - 1);
    }
    // A form is 0.d1d2... x 10^exponent, so moving the point after d1 lowers the exponent by one:
    // digits 12345 with exponent 5 give 1.2345E4, and digit 5 with exponent -2 gives 5E-3.
    out.PutExponent(form.exponent - 1, false, minExponentDigits);
    return out.Text();
}

constexpr int kGeneralPrecision = 15;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool EqualsIgnoringCase(const std::string& text, std::size_t from, const char* word)
{
    std::size_t i = from;
    for (; *word != '\0'; ++word, ++i) {
        if (i >= text.size()) {
            return false;
        }
        char c = text[i];
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
        if (c != *word) {
            return false;
        }
    }
    // The word must reach the end of the text, so trailing characters, spaces included, make it
    // fail. Only the text's letters are folded, so words must be uppercase.
    return i == text.size();
}

// The numeric grammar: sign, digits with an optional separator, optional exponent, then
// nothing but spaces. Returns the end of the number, or npos when the text does not match.
std::size_t MatchNumber(const std::string& text, std::size_t pos, char separator)
{
    std::size_t i = pos;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    // Digits on both sides of the separator are counted together, so "5." and ".5" pass while a
    // lone sign or separator does not.
    std::size_t mantissaDigits = 0;
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
        ++mantissaDigits;
    }
    if (i < text.size() && text[i] == separator) {
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0) {
        return std::string::npos;
    }
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        std::size_t exponentDigits = 0;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
            ++exponentDigits;
        }
        // An E without digits, as in "1E+", rejects the whole text rather than ending the number
        // before the E.
        if (exponentDigits == 0) {
            return std::string::npos;
        }
    }
    const std::size_t end = i;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    return i == text.size() ? end : std::string::npos;
}

// The conversion itself is left to the C library because it rounds correctly to the
// extended type, subnormals included. It runs against a locale object of its own, pinned
// to "C", so neither setlocale nor LC_ALL can change how the separator is read.
long double ConvertMatchedNumber(const std::string& number, char separator)
{
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    std::string plain = number;
    if (separator != '.') {
        // The match uses the display separator, but strtold_l under "C" reads only ".", so with
        // "," as separator "1,5" becomes "1.5". The grammar check already passed, so the end
        // pointer is not needed.
        std::replace(plain.begin(), plain.end(), separator, '.');
    }
    return strtold_l(plain.c_str(), nullptr, classic);
}

} // namespace

void EstablishDisplayFormatSettings()
{
    gSettings = DisplayFormatSettings{};
}

const DisplayFormatSettings& CurrentDisplayFormatSettings()
{
    return gSettings;
}

NumberTextError::NumberTextError(const std::string& text)
    : std::runtime_error("'" + text + "' is not a valid floating point value")
{
}

std::string FormatFixed(long double x, int precision, int digits)
{
    if (const char* special = SpecialValueText(x)) {
        return special;
    }
    precision = ClampPrecision(precision);
    const DecimalForm form = MakeDecimalForm(x, precision, true, digits);
    // An exponent above the precision means more integer digits than may be significant: with
    // precision 5, 1234567 has exponent 7 and becomes scientific text, with digits reused as the
    // minimum number of exponent digits.
    if (form.exponent > precision) {
        return ScientificText(form, MinimumExponentDigits(digits));
    }

    TextBuffer out;
    if (form.negative) {
        out.Put('-');
    }
    if (form.exponent > 0) {
        // Trailing zeros are not stored in the form, so digits 12 with exponent 4 print as 1200.
        const int fromForm = std::min(form.count, form.exponent);
        out.PutDigits(form.digits, fromForm);
        out.PutZeros(form.exponent - fromForm);
    } else {
        out.Put('0');
    }
    const int decimals = std::min(digits, 18);
    if (decimals > 0) {
        out.Put(CurrentDisplayFormatSettings().decimalSeparator);
        int written = 0;
        // A negative exponent puts zeros between the separator and the first digit, capped at the
        // decimals asked for: digits 123 with exponent -2 give 0.00123.
        if (form.exponent < 0) {
            const int zeros = std::min(-form.exponent, decimals);
            out.PutZeros(zeros);
            written = zeros;
        }
        // first indexes the first digit after the point. For digits 125, exponent 1 and 4
        // decimals, 1 goes before the separator, then 25 from the form and 00 as padding, giving
        // 1.2500.
        const int first = std::max(form.exponent, 0);
        const int remaining = std::max(form.count - first, 0);
        const int fromForm = std::min(remaining, decimals - written);
        out.PutDigits(form.digits + first, fromForm);
        written += fromForm;
        out.PutZeros(decimals - written);
    }
    return out.Text();
}

std::string FormatExponent(long double x, int precision, int digits)
{
    if (const char* special = SpecialValueText(x)) {
        return special;
    }
    precision = ClampPrecision(precision);
    const DecimalForm form = MakeDecimalForm(x, precision, false, 0);

    TextBuffer out;
    if (form.negative) {
        out.Put('-');
    }
    out.Put(form.count > 0 ? form.digits[0] : '0');
    out.Put(CurrentDisplayFormatSettings().decimalSeparator);
    // Exactly precision significant digits are written, the form's own first and zeros after:
    // precision 4 with digits 15 and exponent 3 gives 1.500E+2, and a zero form gives 0.000E+0.
    const int fromForm = std::clamp(form.count - 1, 0, precision - 1);
    out.PutDigits(form.digits + 1, fromForm);
    out.PutZeros(precision - 1 - fromForm);
    out.PutExponent(form.count > 0 ? form.exponent - 1 : 0, true, MinimumExponentDigits(digits));
    return out.Text();
}

std::string FormatGeneral(long double x)
{
    if (const char* special = SpecialValueText(x)) {
        return special;
    }
    const DecimalForm form = MakeDecimalForm(x, kGeneralPrecision, false, 0);
    // Text stays plain for exponents -3 to 15: 0.000123 (0.123 x 10^-3) stays plain, while
    // 0.0000123 becomes 1.23E-5.
    if (form.exponent > kGeneralPrecision || form.exponent < -3) {
        return ScientificText(form, 0);
    }

    TextBuffer out;
    if (form.negative) {
        out.Put('-');
    }
    const char separator = CurrentDisplayFormatSettings().decimalSeparator;
    if (form.exponent <= 0) {
        out.Put('0');
        if (form.count > 0) {
            out.Put(separator);
            out.PutZeros(-form.exponent);
            out.PutDigits(form.digits, form.count);
        }
    } else {
        const int integerDigits = std::min(form.count, form.exponent);
        out.PutDigits(form.digits, integerDigits);
        out.PutZeros(form.exponent - integerDigits);
        if (form.count > form.exponent) {
            out.Put(separator);
            out.PutDigits(form.digits + form.exponent, form.count - form.exponent);
        }
    }
    return out.Text();
}

long double ParseNumber(const std::string& text)
{
    std::size_t start = 0;
    while (start < text.size() && text[start] == ' ') {
        ++start;
    }
    const char separator = CurrentDisplayFormatSettings().decimalSeparator;
    const std::size_t end = MatchNumber(text, start, separator);
    if (end != std::string::npos) {
        const long double value = ConvertMatchedNumber(text.substr(start, end - start), separator);
        // An overflowing text such as 1E99999 converts to infinity and then fails every word check
        // below, so it is refused.
        if (!std::isinf(value)) {
            return value;
        }
    }
    if (EqualsIgnoringCase(text, start, "NAN")) {
        return std::numeric_limits<long double>::quiet_NaN();
    }
    if (EqualsIgnoringCase(text, start, "INF") || EqualsIgnoringCase(text, start, "+INF")) {
        return std::numeric_limits<long double>::infinity();
    }
    if (EqualsIgnoringCase(text, start, "-INF")) {
        return -std::numeric_limits<long double>::infinity();
    }
    throw NumberTextError(text);
}
