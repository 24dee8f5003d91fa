/*
 * Reads and writes links to views: a scheme, a screen name, then NAME=VALUE parameters joined by
 * "&" with percent-encoded values. SplitLink checks the link's length, scheme and screen, then
 * decodes each parameter and keeps the raw piece for messages. Screen code then calls Find,
 * RefuseUnknownNames and the Read functions to turn values into numbers, switches and choices.
 * Every failure throws a Refusal whose message quotes the offending part through Quoted. Numbers
 * are checked against a Scale's bounds as decimal digits rather than doubles, then rounded to its
 * decimals. LinkWriter, NumberText, SwitchText and PercentEncoded write values in the form these
 * readers parse.
 */
#include "common/ViewLink.h"

#include <algorithm>
#include <cmath>

namespace viewlink
{

namespace
{

// Accepted as a sign alongside "+" and "-". Messages use it for negative bounds.
constexpr std::string_view kMinusSign = "\u2212";
constexpr std::string_view kOpenQuote = "\u201C";
constexpr std::string_view kCloseQuote = "\u201D";
// Longer parts are cut short in messages, which have to fit a message box.
constexpr std::size_t kQuotedCharacters = 60;

// The screens SplitLink matches names against, through ScreenName.
constexpr Screen kScreens[] = {Screen::Home,    Screen::Lorentz,   Screen::Momentum,
                               Screen::Doppler, Screen::Rotations, Screen::Worldlines};

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool IsContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts characters:
// "φ=1" is three characters in four bytes.
std::size_t CharacterCount(std::string_view text)
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuationByte(c); }));
}

bool IsLinkSpace(char c)
{
    // Carriage returns and newlines count as space, so a link with a line break at either end
    // still reads.
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view TrimmedLink(std::string_view text)
{
    while (!text.empty() && IsLinkSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsLinkSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string_view TrimmedSpaces(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// Only the text's ASCII letters are folded, so lowerPrefix must be written in lowercase to match
// at all.
bool StartsWithIgnoringCase(std::string_view text, std::string_view lowerPrefix)
{
    if (text.size() < lowerPrefix.size())
        return false;
    for (std::size_t i = 0; i < lowerPrefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerPrefix[i])
            return false;
    }
    return true;
}

bool EqualsIgnoringCase(std::string_view text, std::string_view lower)
{
    return text.size() == lower.size() && StartsWithIgnoringCase(text, lower);
}

// A part of a link as a message quotes it: control characters as the %XX a link would
// write, and no more than a message box can hold.
std::string Quoted(std::string_view part)
{
    std::string shown;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < part.size(); ++i) {
        const auto byte = static_cast<unsigned char>(part[i]);
        if (!IsContinuationByte(part[i])) {
            // At the 60th character, when at least one more follows, an ellipsis replaces the
            // rest. A 61-character part shows 59 characters and the ellipsis, while one of exactly
            // 60 shows whole.
            if (characters == kQuotedCharacters - 1 && CharacterCount(part.substr(i)) > 1) {
                shown += "\u2026";
                break;
            }
            ++characters;
        }
        // Control bytes and DEL appear as %XX. Bytes of multi-byte characters are 0x80 or above
        // and pass unchanged.
        if (byte < 0x20 || byte == 0x7F) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            shown += '%';
            shown += kHex[byte >> 4];
            shown += kHex[byte & 0xF];
        } else {
            shown += part[i];
        }
    }
    return std::string(kOpenQuote) + shown + std::string(kCloseQuote);
}

std::string ScreenList()
{
    // Written out apart from ScreenName, so the two spellings have to agree.
    return Alternatives({"home", "lorentz", "momentum", "doppler", "rotations", "worldlines"},
                        "or");
}

// Decodes %XX once; false for a "%" without two hexadecimal digits after it.
bool PercentDecode(std::string_view text, std::string& decoded)
{
    decoded.clear();
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded += text[i];
            continue;
        }
        // Each digit position is checked against the size, so "%2" at the end fails rather than
        // reading past it. Decoding happens once: "%2C" gives a comma and "%2525" gives "%25".
        const int high = i + 1 < text.size() ? HexValue(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
        if (high < 0 || low < 0)
            return false;
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return true;
}

std::string DigitsOf(unsigned long long value)
{
    std::string digits = std::to_string(value);
    // Zero gives an empty string, the Magnitude convention for a zero whole part.
    return digits == "0" ? std::string() : digits;
}

long long PowerOfTen(int exponent)
{
    long long power = 1;
    // Exponents of zero or less give 1.
    for (int i = 0; i < exponent; ++i)
        power *= 10;
    return power;
}

// Compares two magnitudes written as whole digits (no leading zeros) and fraction digits
// (no trailing zeros).
int CompareMagnitudes(const std::string& wholeA, const std::string& fractionA,
                      const std::string& wholeB, const std::string& fractionB)
{
    // With no leading zeros, a longer whole part is the larger number, and parts of equal length
    // compare digit by digit like strings.
    if (wholeA.size() != wholeB.size())
        return wholeA.size() < wholeB.size() ? -1 : 1;
    if (const int order = wholeA.compare(wholeB); order != 0)
        return order < 0 ? -1 : 1;
    const std::size_t length = std::max(fractionA.size(), fractionB.size());
    // Missing fraction digits count as 0, so fraction 5 (0.5) beats fraction 45 (0.45) at the
    // first digit.
    for (std::size_t i = 0; i < length; ++i) {
        const char a = i < fractionA.size() ? fractionA[i] : '0';
        const char b = i < fractionB.size() ? fractionB[i] : '0';
        if (a != b)
            return a < b ? -1 : 1;
    }
    return 0;
}

// A scaled bound in the form WrittenNumber keeps.
struct Magnitude {
    bool negative = false;
    // Digits without leading zeros, empty for a zero whole part.
    std::string whole;
    // Digits without trailing zeros, empty when there is no fraction.
    std::string fraction;
};

Magnitude MagnitudeOf(long long scaled, int decimals)
{
    Magnitude m;
    m.negative = scaled < 0;
    // Negating in unsigned arithmetic also covers the most negative long long.
    const unsigned long long size =
        scaled < 0 ? 0ULL - static_cast<unsigned long long>(scaled) : scaled;
    const auto power = static_cast<unsigned long long>(PowerOfTen(decimals));
    m.whole = DigitsOf(size / power);
    std::string fraction = std::to_string(size % power);
    // to_string drops the remainder's leading zeros, so they are put back. Scaled 5 with 2
    // decimals gives fraction 05 and an empty whole, reading 0.05; scaled -125 gives minus, 1 and
    // 25.
    fraction.insert(
        0, static_cast<std::size_t>(decimals) - std::min<std::size_t>(fraction.size(), decimals),
        '0');
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    m.fraction = fraction;
    return m;
}

int Compare(const Magnitude& a, const Magnitude& b)
{
    const bool aZero = a.whole.empty() && a.fraction.empty();
    const bool bZero = b.whole.empty() && b.fraction.empty();
    // A negative flag on zero is ignored, so -0 and 0 compare equal.
    const bool aNegative = a.negative && !aZero;
    const bool bNegative = b.negative && !bZero;
    if (aNegative != bNegative)
        return aNegative ? -1 : 1;
    const int order = CompareMagnitudes(a.whole, a.fraction, b.whole, b.fraction);
    // Between two negatives, the larger magnitude is the smaller number.
    return aNegative ? -order : order;
}

} // namespace

std::string_view ScreenName(Screen screen)
{
    switch (screen) {
    case Screen::Home:
        return "home";
    case Screen::Lorentz:
        return "lorentz";
    case Screen::Momentum:
        return "momentum";
    case Screen::Doppler:
        return "doppler";
    case Screen::Rotations:
        return "rotations";
    case Screen::Worldlines:
        return "worldlines";
    }
    // Reached only for a value outside the listed enumerators.
    return "home";
}

LinkParts SplitLink(std::string_view link)
{
    link = TrimmedLink(link);
    // The length is counted in characters, after trimming and before anything else is checked.
    if (const std::size_t characters = CharacterCount(link); characters > kMaximumLength)
        throw Refusal("The link is " + std::to_string(characters) +
                      " characters long; a link to a view holds at most 2,000.");
    if (link.empty())
        throw Refusal("There is no link: a link to a view starts with " + Quoted(kScheme) + ".");
    // The scheme's letters match in either case. The screen name after it must match exactly and
    // is not percent-decoded.
    if (!StartsWithIgnoringCase(link, kScheme))
        throw Refusal(Quoted(link) + ": a link to a view starts with " + Quoted(kScheme) + ".");

    const std::string_view rest = link.substr(kScheme.size());
    const std::size_t question = rest.find('?');
    const std::string_view screenName = rest.substr(0, question);
    LinkParts parts;
    const auto known = std::find_if(std::begin(kScreens), std::end(kScreens),
                                    [&](Screen s) { return ScreenName(s) == screenName; });
    if (known == std::end(kScreens)) {
        // Quotes the link as written up to the end of the screen name, so the scheme keeps its
        // original case in the message.
        const std::string_view named = link.substr(0, kScheme.size() + screenName.size());
        if (screenName.empty())
            throw Refusal(Quoted(named) + ": the link names no screen; a link names " +
                          ScreenList() + ".");
        throw Refusal(Quoted(named) + ": there is no screen " + Quoted(screenName) +
                      "; a link names " + ScreenList() + ".");
    }
    parts.screen = *known;
    if (question == std::string_view::npos)
        return parts;

    std::string_view query = rest.substr(question + 1);
    for (;;) {
        const std::size_t ampersand = query.find('&');
        const std::string_view piece = query.substr(0, ampersand);
        // Empty pieces, as in "?&a=1&&", are skipped.
        if (!piece.empty()) {
            // Only the first "=" separates, so a value may itself contain "=". The name stays
            // undecoded; only the value is decoded.
            const std::size_t equals = piece.find('=');
            if (equals == std::string_view::npos)
                throw Refusal(Quoted(piece) +
                              ": a parameter is written as NAME=VALUE; this one "
                              "has no " +
                              Quoted("=") + ".");
            Parameter parameter;
            parameter.name = std::string(piece.substr(0, equals));
            // The raw piece is kept so Refuse can quote it as written.
            parameter.written = std::string(piece);
            if (parameter.name.empty())
                throw Refusal(Quoted(piece) + ": a parameter needs a name before " + Quoted("=") +
                              ".");
            if (!PercentDecode(piece.substr(equals + 1), parameter.value))
                throw Refusal(Quoted(piece) + ": " + Quoted("%") +
                              " is followed by two hexadecimal digits in a link, as in %2C "
                              "for a comma.");
            // Duplicates are judged by the name as written, checked before this parameter is
            // added.
            if (Find(parts.parameters, parameter.name))
                throw Refusal(Quoted(piece) + ": " + parameter.name +
                              " is given twice; a link gives each parameter once.");
            parts.parameters.push_back(std::move(parameter));
        }
        if (ampersand == std::string_view::npos)
            break;
        query.remove_prefix(ampersand + 1);
    }
    return parts;
}

const Parameter* Find(const std::vector<Parameter>& parameters, std::string_view name)
{
    const auto found = std::find_if(parameters.begin(), parameters.end(),
                                    [&](const Parameter& p) { return p.name == name; });
    // The result points into the vector and stays valid only while the vector is unchanged.
    return found == parameters.end() ? nullptr : &*found;
}

void RefuseUnknownNames(const std::vector<Parameter>& parameters, std::string_view screenWords,
                        std::initializer_list<std::string_view> names)
{
    for (const Parameter& parameter : parameters) {
        // The first parameter whose name is not listed ends the loop with a Refusal. Refuse always
        // throws, so the second message is reached only when names is not empty.
        if (std::find(names.begin(), names.end(), parameter.name) != names.end())
            continue;
        if (names.size() == 0)
            Refuse(parameter, std::string(screenWords) + " has no parameters.");
        Refuse(parameter, std::string(screenWords) + " has no parameter " + Quoted(parameter.name) +
                              "; it has " + Alternatives(names, "and") + ".");
    }
}

void Refuse(const Parameter& parameter, std::string_view reason)
{
    // Always throws. ReadSwitch, ChoiceAmong and ReadNumberText rely on this when they end with a
    // call to it.
    throw Refusal(Quoted(parameter.written) + ": " + std::string(reason));
}

namespace
{

template <typename Words>
std::string JoinedAlternatives(const Words& words, std::string_view conjunction)
{
    std::string text;
    std::size_t i = 0;
    for (const std::string_view word : words) {
        if (i > 0)
            text += i + 1 == std::size(words) ? " " + std::string(conjunction) + " " : ", ";
        text += word;
        ++i;
    }
    return text;
}

template <typename Words>
std::size_t ChoiceAmong(const Parameter& parameter, const Words& words, std::string_view what)
{
    std::size_t index = 0;
    for (const std::string_view word : words) {
        // Matches the decoded value exactly, case included, and returns the word's position in
        // words.
        if (word == parameter.value)
            return index;
        ++index;
    }
    Refuse(parameter, std::string(what) + " is " + JoinedAlternatives(words, "or") + ".");
}

} // namespace

std::string Alternatives(std::initializer_list<std::string_view> words,
                         std::string_view conjunction)
{
    return JoinedAlternatives(words, conjunction);
}

std::string Alternatives(const std::vector<std::string>& words, std::string_view conjunction)
{
    return JoinedAlternatives(words, conjunction);
}

std::optional<WrittenNumber> WrittenNumber::Read(std::string_view text)
{
    WrittenNumber number;
    // The sign may be the U+2212 minus, "-" or "+"; only a minus sets negative_.
    if (text.substr(0, kMinusSign.size()) == kMinusSign) {
        number.negative_ = true;
        text.remove_prefix(kMinusSign.size());
    } else if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        number.negative_ = text.front() == '-';
        text.remove_prefix(1);
    }
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    // A whole part is required, and a point needs digits after it, so "0.5" reads but ".5", "5."
    // and "1e3" do not.
    if (whole.empty() || !std::all_of(whole.begin(), whole.end(), IsDigit))
        return std::nullopt;
    if (point != std::string_view::npos &&
        (fraction.empty() || !std::all_of(fraction.begin(), fraction.end(), IsDigit)))
        return std::nullopt;
    // All-zero whole parts become empty, since npos is clamped to the size. Trailing fraction
    // zeros go too, so "-00.50" keeps negative, an empty whole and fraction 5.
    number.whole_ = std::string(whole.substr(std::min(whole.find_first_not_of('0'), whole.size())));
    number.fraction_ = std::string(fraction);
    while (!number.fraction_.empty() && number.fraction_.back() == '0')
        number.fraction_.pop_back();
    return number;
}

bool WrittenNumber::within(const Scale& scale) const
{
    const Magnitude self{negative_, whole_, fraction_};
    // Both bounds are inclusive and compared digit for digit. A value just past a bound is refused
    // even where a double would round it onto the bound.
    return Compare(self, MagnitudeOf(scale.low, scale.decimals)) >= 0 &&
           Compare(self, MagnitudeOf(scale.high, scale.decimals)) <= 0;
}

double WrittenNumber::rounded(const Scale& scale) const
{
    const auto decimals = static_cast<std::size_t>(scale.decimals);
    // kept is the first decimals fraction digits, padded with zeros, so whole_ and kept together
    // spell the value in steps. The "0" given to stoll covers a number with neither.
    std::string kept = fraction_.substr(0, std::min(decimals, fraction_.size()));
    kept.append(decimals - kept.size(), '0');
    const std::string dropped = fraction_.size() > decimals ? fraction_.substr(decimals) : "";
    // Within the scale, the whole part has as few digits as its bounds.
    long long steps = std::stoll("0" + whole_ + kept);
    // fraction_ has no trailing zeros, so an exact half leaves dropped equal to "5". Since both
    // bounds are whole steps, a value within them rounds to a step within them.
    if (!dropped.empty()) {
        const bool aboveHalf =
            dropped[0] > '5' ||
            (dropped[0] == '5' && dropped.find_first_not_of('0', 1) != std::string::npos);
        const bool half = dropped[0] == '5' && !aboveHalf;
        // Rounding acts on the magnitude. With 2 decimals, 0.125 becomes 12 steps (0.12) under
        // ties to even and 13 (0.13) away from zero, while 0.135 goes to 14 either way.
        const bool up =
            aboveHalf || (half && (scale.rounding == Rounding::HalfAwayFromZero || steps % 2 != 0));
        if (up)
            ++steps;
    }
    // Zero returns +0.0 for a negative input too, so -0.001 with 2 decimals gives 0, not -0.
    if (steps == 0)
        return 0.0;
    // One division of two exact numbers: the double nearest to the decimal, as a slider
    // holds it (60 / 100.0 is the literal 0.6).
    const double magnitude =
        static_cast<double>(steps) / static_cast<double>(PowerOfTen(scale.decimals));
    return negative_ ? -magnitude : magnitude;
}

WrittenNumber ReadNumberText(const Parameter& parameter, std::string_view text)
{
    // A text that reads is returned at once. The checks below only choose the wording of the
    // refusal.
    if (const std::optional<WrittenNumber> number = WrittenNumber::Read(text))
        return *number;
    if (text.empty())
        Refuse(parameter, "a number is missing.");
    std::string_view word = text;
    if (word.substr(0, kMinusSign.size()) == kMinusSign)
        word.remove_prefix(kMinusSign.size());
    else if (!word.empty() && (word.front() == '+' || word.front() == '-'))
        word.remove_prefix(1);
    // The not-finite words are recognised after an optional sign and in any case, only to give a
    // clearer refusal.
    for (const std::string_view notFinite : {"inf", "infinity", "nan"})
        if (EqualsIgnoringCase(word, notFinite))
            Refuse(parameter, Quoted(text) + " is not a finite number.");
    Refuse(parameter, Quoted(text) +
                          " is not a number as a link writes one: an optional sign, digits, "
                          "and optionally " +
                          Quoted(".") + " and digits, as in 0.25 or -1.");
}

std::string BoundText(long long scaled, int decimals)
{
    const Magnitude m = MagnitudeOf(scaled, decimals);
    // Messages write a negative bound with the U+2212 minus, a zero whole part as 0, and the
    // fraction without padding.
    std::string text = m.negative ? std::string(kMinusSign) : std::string();
    text += m.whole.empty() ? "0" : m.whole;
    if (!m.fraction.empty())
        text += "." + m.fraction;
    return text;
}

double ReadNumber(const Parameter& parameter, const Scale& scale, std::string_view what,
                  std::string_view unit)
{
    const WrittenNumber number = ReadNumberText(parameter, parameter.value);
    if (!number.within(scale))
        Refuse(parameter, std::string(what) + " lies between " +
                              BoundText(scale.low, scale.decimals) + " and " +
                              BoundText(scale.high, scale.decimals) + std::string(unit) + ".");
    return number.rounded(scale);
}

bool ReadSwitch(const Parameter& parameter, std::string_view meaning)
{
    // Only the exact texts 1 and 0 are switches.
    if (parameter.value == "1")
        return true;
    if (parameter.value == "0")
        return false;
    Refuse(parameter, parameter.name + " is 0 or 1: " + std::string(meaning) + ".");
}

std::size_t ReadChoice(const Parameter& parameter, std::initializer_list<std::string_view> words,
                       std::string_view what)
{
    return ChoiceAmong(parameter, words, what);
}

std::size_t ReadChoice(const Parameter& parameter, const std::vector<std::string>& words,
                       std::string_view what)
{
    return ChoiceAmong(parameter, words, what);
}

std::vector<bool> ReadChoices(const Parameter& parameter,
                              std::initializer_list<std::string_view> words)
{
    std::vector<bool> named(words.size(), false);
    std::string_view rest = parameter.value;
    // An empty or all-space value names no member and gives all false. Otherwise each
    // comma-separated member must be one of words, named once, so a doubled or trailing comma is
    // refused.
    if (TrimmedSpaces(rest).empty())
        return named;
    for (;;) {
        const std::size_t comma = rest.find(',');
        const std::string_view member = TrimmedSpaces(rest.substr(0, comma));
        if (member.empty())
            Refuse(parameter, "the list has an empty member; its members are " +
                                  Alternatives(words, "and") + ", separated by commas.");
        const auto found = std::find(words.begin(), words.end(), member);
        if (found == words.end())
            Refuse(parameter, Quoted(member) + " is not among " + Alternatives(words, "and") + ".");
        const auto index = static_cast<std::size_t>(found - words.begin());
        // named is indexed like words, and the result keeps that order.
        if (named[index])
            Refuse(parameter, Quoted(member) + " is named twice.");
        named[index] = true;
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    return named;
}

std::optional<std::pair<std::string_view, std::string_view>> SplitPair(std::string_view value)
{
    const std::size_t comma = value.find(',');
    // Exactly one comma is allowed. Spaces are trimmed only next to it, so "1 , 2" gives 1 and 2,
    // outer spaces stay, and "," gives two empty parts.
    if (comma == std::string_view::npos || value.find(',', comma + 1) != std::string_view::npos)
        return std::nullopt;
    std::string_view first = value.substr(0, comma);
    std::string_view second = value.substr(comma + 1);
    while (!first.empty() && first.back() == ' ')
        first.remove_suffix(1);
    while (!second.empty() && second.front() == ' ')
        second.remove_prefix(1);
    return std::pair{first, second};
}

std::string NumberText(double value, const Scale& scale)
{
    // Scales in long double before llround, then writes every decimal the scale has with an ASCII
    // minus. 0.6 with 2 decimals is 60 steps, written 0.60; -0.001 rounds to 0 steps, written 0.00
    // without a sign.
    const long long steps =
        std::llround(static_cast<long double>(value) * PowerOfTen(scale.decimals));
    const Magnitude m = MagnitudeOf(steps, scale.decimals);
    std::string text = m.negative ? "-" : "";
    text += m.whole.empty() ? "0" : m.whole;
    if (scale.decimals > 0) {
        std::string fraction = m.fraction;
        fraction.append(static_cast<std::size_t>(scale.decimals) - fraction.size(), '0');
        text += "." + fraction;
    }
    return text;
}

std::string SwitchText(bool on)
{
    return on ? "1" : "0";
}

LinkWriter::LinkWriter(Screen screen)
    : text_(std::string(kScheme) + std::string(ScreenName(screen)))
{
}

LinkWriter& LinkWriter::add(std::string_view name, std::string_view value)
{
    // The first parameter follows "?" and later ones "&". The name is written as given; only the
    // value is encoded.
    text_ += first_ ? '?' : '&';
    first_ = false;
    text_ += name;
    text_ += '=';
    text_ += PercentEncoded(value);
    return *this;
}

std::string PercentEncoded(std::string_view value)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(value.size());
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        // Letters, digits, "-", ".", "_", "~" and "," stay literal. Every other byte becomes %XX
        // in uppercase hex, so U+2212 becomes %E2%88%92. Readers split lists and pairs after
        // decoding, so a literal comma reads the same as %2C.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) ||
                           c == '-' || c == '.' || c == '_' || c == '~' || c == ',';
        if (plain) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0xF];
        }
    }
    return encoded;
}

} // namespace viewlink
