#include "common/TypedNumber.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

namespace
{

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

bool EqualsIgnoringCase(std::string_view text, std::string_view lower)
{
    return text.size() == lower.size() &&
           std::equal(text.begin(), text.end(), lower.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

// The sign at the front, removed from the text; true for a minus.
bool TakeSign(std::string_view& text)
{
    static constexpr std::string_view kMinusSign = "\u2212";
    if (text.substr(0, kMinusSign.size()) == kMinusSign) {
        text.remove_prefix(kMinusSign.size());
        return true;
    }
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        const bool negative = text.front() == '-';
        text.remove_prefix(1);
        return negative;
    }
    return false;
}

// The decimal part of a number with its separator written as ".", and the power of ten
// of its first significant digit (2 for "123.4", -3 for "0.00123").
struct Mantissa {
    std::string digits;
    long long leadingPower = 0;
    bool zero = true;
};

// False unless the text is digits with at most one separator.
bool ReadMantissa(std::string_view text, Mantissa& mantissa)
{
    const std::size_t separator = text.find_first_of(".,");
    const std::string_view whole = text.substr(0, separator);
    const std::string_view fraction =
        separator == std::string_view::npos ? std::string_view() : text.substr(separator + 1);
    if (whole.empty() && fraction.empty())
        return false;
    for (const std::string_view part : {whole, fraction})
        if (!std::all_of(part.begin(), part.end(), IsDigit))
            return false;

    mantissa.digits = std::string(whole) + '.' + std::string(fraction);
    const std::size_t wholeLead = whole.find_first_not_of('0');
    const std::size_t fractionLead = fraction.find_first_not_of('0');
    if (wholeLead != std::string_view::npos) {
        mantissa.zero = false;
        mantissa.leadingPower = static_cast<long long>(whole.size() - wholeLead) - 1;
    } else if (fractionLead != std::string_view::npos) {
        mantissa.zero = false;
        mantissa.leadingPower = -static_cast<long long>(fractionLead) - 1;
    }
    return true;
}

// Reads "[+-]digits", saturating far beyond any exponent a double can use.
bool ReadExponent(std::string_view text, long long& exponent)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return false;
    constexpr long long kFarBeyond = 1'000'000'000LL;
    exponent = 0;
    for (const char c : text) {
        if (!IsDigit(c))
            return false;
        exponent = std::min(kFarBeyond, exponent * 10 + (c - '0'));
    }
    if (negative)
        exponent = -exponent;
    return true;
}

char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether the text begins with the words, spaces aside; if so they are taken off.
bool TakeLeadingWords(std::string_view& text, std::string_view words)
{
    std::size_t at = 0;
    for (const char w : words) {
        if (IsSpace(w))
            continue;
        while (at < text.size() && IsSpace(text[at]))
            ++at;
        if (at == text.size() || AsciiLower(text[at]) != AsciiLower(w))
            return false;
        ++at;
    }
    text.remove_prefix(at);
    return true;
}

// Whether the text ends with the words, spaces aside; if so they are taken off. Compared
// byte by byte from the end, which for UTF-8 matches exactly the same texts.
bool TakeTrailingWords(std::string_view& text, std::string_view words)
{
    std::size_t kept = text.size();
    for (auto w = words.rbegin(); w != words.rend(); ++w) {
        if (IsSpace(*w))
            continue;
        while (kept > 0 && IsSpace(text[kept - 1]))
            --kept;
        if (kept == 0 || AsciiLower(text[kept - 1]) != AsciiLower(*w))
            return false;
        --kept;
    }
    text.remove_suffix(text.size() - kept);
    return true;
}

} // namespace

std::string_view TypedNumberPart(std::string_view text, std::string_view prefix,
                                 std::string_view unit)
{
    text = Trimmed(text);
    TakeLeadingWords(text, prefix);
    TakeTrailingWords(text, unit);
    return Trimmed(text);
}

TypedNumber ReadTypedNumber(std::string_view text)
{
    text = Trimmed(text);
    if (text.empty())
        return {TypedNumberProblem::Empty, 0.0};

    std::string_view magnitudeText = text;
    const bool negative = TakeSign(magnitudeText);
    for (const std::string_view word : {"nan", "inf", "infinity"})
        if (EqualsIgnoringCase(magnitudeText, word))
            return {TypedNumberProblem::NotFinite, 0.0};

    const std::size_t e = magnitudeText.find_first_of("eE");
    Mantissa mantissa;
    long long exponent = 0;
    if (!ReadMantissa(magnitudeText.substr(0, e), mantissa))
        return {TypedNumberProblem::NotANumber, 0.0};
    if (e != std::string_view::npos && !ReadExponent(magnitudeText.substr(e + 1), exponent))
        return {TypedNumberProblem::NotANumber, 0.0};
    if (mantissa.zero)
        return {TypedNumberProblem::None, 0.0};

    const std::string normal = mantissa.digits + 'e' + std::to_string(exponent);
    double magnitude = 0.0;
    const auto [end, error] =
        std::from_chars(normal.data(), normal.data() + normal.size(), magnitude);
    if (error == std::errc::result_out_of_range) {
        // Out of range either way: past the largest double, or below the smallest, which
        // for a coordinate is 0.
        if (mantissa.leadingPower + exponent > 0)
            return {TypedNumberProblem::TooLarge, 0.0};
        return {TypedNumberProblem::None, 0.0};
    }
    if (error != std::errc() || end != normal.data() + normal.size())
        return {TypedNumberProblem::NotANumber, 0.0};
    return {TypedNumberProblem::None, negative ? -magnitude : magnitude};
}
