/*
 * Reads and writes links to a view: a scheme, a screen name, and NAME=VALUE parameters joined by
 * "&". SplitLink checks the scheme and the screen, then splits the query into percent-decoded
 * parameters. The screens' own code then reads each value with ReadNumber, ReadChoice or
 * ReadChoices, and passes names it does not know to RefuseUnknownNames. Every problem throws a
 * Refusal whose message quotes the offending part through Quoted. Numbers are compared as decimal
 * digit strings against bounds held in hundredths, then rounded to hundredths. LinkWriter builds
 * the same form, percent-encoding the values that PercentDecode reads back.
 */
#include "worldlines/LinkForm.h"

#include <algorithm>
#include <cmath>

namespace worldlines::linkform
{

namespace
{

// The typographic minus, as UTF-8, accepted as a sign alongside ASCII "+" and "-".
constexpr std::string_view kMinusSign = "\u2212";
// Longer parts are cut short in messages, which have to fit a message box.
constexpr std::size_t kQuotedCharacters = 60;

const std::vector<std::string>& KnownScreens()
{
    // Built once; the screen after the scheme must match one of these exactly, case included, and
    // refusals list them in this order.
    static const std::vector<std::string> screens{"home",    "lorentz",   "momentum",
                                                  "doppler", "rotations", "worldlines"};
    return screens;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsContinuationByte(char c)
{
    // UTF-8 continuation bytes have the top bits 10, so counting the other bytes counts code
    // points: "é" is two bytes but one character.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::size_t CharacterCount(std::string_view text)
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuationByte(c); }));
}

std::string_view Trimmed(std::string_view text, std::string_view spaces)
{
    const std::size_t first = text.find_first_not_of(spaces);
    // A text made only of spaces gives an empty view rather than reaching find_last_not_of.
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(spaces) - first + 1);
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view lowerPrefix)
{
    // lowerPrefix must already be lower case; only ASCII A to Z in text are folded, and bytes of
    // multi-byte characters compare unchanged.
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

// A part of a link as a message quotes it: control characters as the %XX a link would
// write, and no more than a message box holds.
std::string Quoted(std::string_view part)
{
    std::string shown;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < part.size(); ++i) {
        if (!IsContinuationByte(part[i])) {
            // This test runs at most once, when 59 characters are kept. A part of exactly 60
            // characters is written whole, while one of 61 becomes 59 characters and the ellipsis,
            // 60 in all.
            if (characters == kQuotedCharacters - 1 && CharacterCount(part.substr(i)) > 1) {
                shown += "\u2026";
                break;
            }
            ++characters;
        }
        const auto byte = static_cast<unsigned char>(part[i]);
        // Control bytes and DEL become %XX in upper-case hex, so a tab is written "%09".
        if (byte < 0x20 || byte == 0x7F) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            shown += '%';
            shown += kHex[byte >> 4];
            shown += kHex[byte & 0xF];
        } else {
            shown += part[i];
        }
    }
    return "\u201c" + shown + "\u201d";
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

// Decodes %XX once; false for a "%" without two hexadecimal digits after it.
bool PercentDecode(std::string_view text, std::string& decoded)
{
    decoded.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded += text[i];
            continue;
        }
        // A "%" too near the end reads -1 for a missing digit, so "%4" at the end is refused.
        // Decoding happens once: "%252C" becomes "%2C", not a comma.
        const int high = i + 1 < text.size() ? HexValue(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
        if (high < 0 || low < 0)
            return false;
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return true;
}

// A magnitude as whole digits without leading zeros and fraction digits without trailing
// zeros, the form in which written numbers and bounds are compared.
struct Magnitude {
    bool negative = false;
    std::string whole;
    std::string fraction;

    // An empty whole part means zero, so 0.5 has whole "" and fraction "5".
    bool zero() const { return whole.empty() && fraction.empty(); }
};

Magnitude MagnitudeOfHundredths(long long hundredths)
{
    Magnitude m;
    m.negative = hundredths < 0;
    // The magnitude is taken in unsigned arithmetic, so negating the smallest long long cannot
    // overflow. Example: -150 gives negative, whole "1" and fraction "5"; 5 gives whole "" and
    // fraction "05".
    const unsigned long long size =
        hundredths < 0 ? 0ULL - static_cast<unsigned long long>(hundredths) : hundredths;
    if (size / 100 != 0)
        m.whole = std::to_string(size / 100);
    const unsigned long long cents = size % 100;
    m.fraction = {static_cast<char>('0' + cents / 10), static_cast<char>('0' + cents % 10)};
    while (!m.fraction.empty() && m.fraction.back() == '0')
        m.fraction.pop_back();
    return m;
}

int CompareSizes(const Magnitude& a, const Magnitude& b)
{
    // With no leading zeros, more whole digits means larger, and equal lengths compare digit by
    // digit. Fractions are padded with '0', so "5" and "50" are equal.
    if (a.whole.size() != b.whole.size())
        return a.whole.size() < b.whole.size() ? -1 : 1;
    if (const int order = a.whole.compare(b.whole); order != 0)
        return order < 0 ? -1 : 1;
    const std::size_t length = std::max(a.fraction.size(), b.fraction.size());
    for (std::size_t i = 0; i < length; ++i) {
        const char x = i < a.fraction.size() ? a.fraction[i] : '0';
        const char y = i < b.fraction.size() ? b.fraction[i] : '0';
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

int Compare(const Magnitude& a, const Magnitude& b)
{
    // A negative zero such as "-0" counts as non-negative, so it equals zero; between two
    // negatives the larger size is the smaller number.
    const bool aNegative = a.negative && !a.zero();
    const bool bNegative = b.negative && !b.zero();
    if (aNegative != bNegative)
        return aNegative ? -1 : 1;
    const int order = CompareSizes(a, b);
    return aNegative ? -order : order;
}

bool EqualsIgnoringCase(std::string_view text, std::string_view lower)
{
    return text.size() == lower.size() && StartsWithIgnoringCase(text, lower);
}

} // namespace

LinkParts SplitLink(std::string_view link)
{
    // The whitespace is trimmed before the length is counted. The length is counted in characters
    // and is checked before the empty case.
    link = Trimmed(link, " \t\r\n");
    if (const std::size_t characters = CharacterCount(link); characters > kMaximumLength)
        throw Refusal("The link is " + std::to_string(characters) +
                      " characters long; a link to a view holds at most 2,000.");
    if (link.empty())
        throw Refusal("There is no link: a link to a view starts with " + Quoted(kScheme) + ".");
    if (!StartsWithIgnoringCase(link, kScheme))
        throw Refusal(Quoted(link) + ": a link to a view starts with " + Quoted(kScheme) + ".");

    // The screen is everything up to the first "?", or the whole rest when there is none.
    const std::string_view rest = link.substr(kScheme.size());
    const std::size_t question = rest.find('?');
    const std::string_view screen = rest.substr(0, question);
    const std::vector<std::string>& screens = KnownScreens();
    if (std::find(screens.begin(), screens.end(), screen) == screens.end()) {
        // The message quotes the link as written up to the screen, scheme included.
        const std::string_view named = link.substr(0, kScheme.size() + screen.size());
        if (screen.empty())
            throw Refusal(Quoted(named) + ": the link names no screen; it names " +
                          Alternatives(screens, "or") + ".");
        throw Refusal(Quoted(named) + ": there is no screen " + Quoted(screen) + "; a link names " +
                      Alternatives(screens, "or") + ".");
    }
    LinkParts parts;
    parts.screen = std::string(screen);
    if (question == std::string_view::npos)
        return parts;

    std::string_view query = rest.substr(question + 1);
    for (;;) {
        const std::size_t ampersand = query.find('&');
        const std::string_view piece = query.substr(0, ampersand);
        // Empty pieces, from "&&" or a trailing "&", are skipped. Only the value is decoded; the
        // name is kept as written, and written keeps the whole raw piece for messages.
        if (!piece.empty()) {
            const std::size_t equals = piece.find('=');
            if (equals == std::string_view::npos)
                throw Refusal(Quoted(piece) +
                              ": a parameter is written as NAME=VALUE; this one has no " +
                              Quoted("=") + ".");
            Parameter parameter;
            parameter.name = std::string(piece.substr(0, equals));
            parameter.written = std::string(piece);
            if (parameter.name.empty())
                throw Refusal(Quoted(piece) + ": a parameter needs a name before " + Quoted("=") +
                              ".");
            if (!PercentDecode(piece.substr(equals + 1), parameter.value))
                throw Refusal(Quoted(piece) + ": " + Quoted("%") +
                              " is followed by two hexadecimal digits in a link, as in %2C "
                              "for a comma.");
            // Duplicates are found by the undecoded name, so "?a=1&a=2" is refused at the second
            // piece.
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
    // The pointer points into the vector and lasts only as long as its storage is unchanged.
    return found == parameters.end() ? nullptr : &*found;
}

void RefuseUnknownNames(const std::vector<Parameter>& parameters, std::string_view screenWords,
                        std::initializer_list<std::string_view> names)
{
    // The first parameter that is not among names, in link order, is refused; the names are listed
    // joined by "and".
    for (const Parameter& parameter : parameters) {
        if (std::find(names.begin(), names.end(), parameter.name) != names.end())
            continue;
        Refuse(parameter, std::string(screenWords) + " has no parameter " + Quoted(parameter.name) +
                              "; it has " + Alternatives({names.begin(), names.end()}, "and") +
                              ".");
    }
}

void Refuse(const Parameter& parameter, std::string_view reason)
{
    // Always throws; its callers rely on it never returning, as ReadNumber does after each call.
    throw Refusal(Quoted(parameter.written) + ": " + std::string(reason));
}

std::string Alternatives(const std::vector<std::string>& words, std::string_view conjunction)
{
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // No comma before the conjunction: {"a", "b", "c"} with "or" gives "a, b or c". One word
        // gives just that word, and none gives "".
        if (i > 0)
            text += i + 1 == words.size() ? " " + std::string(conjunction) + " " : ", ";
        text += words[i];
    }
    return text;
}

std::optional<WrittenNumber> WrittenNumber::Read(std::string_view text)
{
    WrittenNumber number;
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
    // A number needs at least one whole digit, and a "." needs at least one digit after it. So
    // ".5", "5.", "1e3", a bare "-" and surrounding spaces are all refused.
    if (whole.empty() || !std::all_of(whole.begin(), whole.end(), IsDigit))
        return std::nullopt;
    if (point != std::string_view::npos &&
        (fraction.empty() || !std::all_of(fraction.begin(), fraction.end(), IsDigit)))
        return std::nullopt;
    // Leading zeros go, and find_first_not_of's npos is capped so "000" becomes "". Trailing
    // fraction zeros go too, so "007.50" is stored as "7" and "5".
    number.whole_ = std::string(whole.substr(std::min(whole.find_first_not_of('0'), whole.size())));
    number.fraction_ = std::string(fraction);
    while (!number.fraction_.empty() && number.fraction_.back() == '0')
        number.fraction_.pop_back();
    return number;
}

bool WrittenNumber::within(const HundredthsScale& scale) const
{
    const Magnitude self{negative_, whole_, fraction_};
    // Compared in decimal before any rounding. With a high of 99 hundredths, "0.994" is refused
    // rather than rounded down into range. Because the bounds are whole hundredths, a value that
    // passes cannot be rounded past them.
    return Compare(self, MagnitudeOfHundredths(scale.low)) >= 0 &&
           Compare(self, MagnitudeOfHundredths(scale.high)) <= 0;
}

double WrittenNumber::rounded() const
{
    std::string kept = fraction_.substr(0, std::min<std::size_t>(2, fraction_.size()));
    kept.append(2 - kept.size(), '0');
    // Within a scale the whole part has as few digits as its bounds.
    long long steps = std::stoll("0" + whole_ + kept);
    // The third fraction digit rounds the size half away from zero: "1.235" keeps 123, sees the 5
    // and gives 124, which is 1.24.
    if (fraction_.size() > 2 && fraction_[2] >= '5')
        ++steps;
    // A value that rounds to nothing, such as "-0.001", returns a positive zero.
    if (steps == 0)
        return 0.0;
    // One division of two exact numbers: the double nearest to the decimal, as a slider
    // holds it (60 / 100.0 is the literal 0.6).
    const double size = static_cast<double>(steps) / 100.0;
    return negative_ ? -size : size;
}

double ReadNumber(const Parameter& parameter, const HundredthsScale& scale, std::string_view range)
{
    const std::optional<WrittenNumber> number = WrittenNumber::Read(parameter.value);
    if (!number) {
        // The refusals are tried in this order: an empty value, then inf, infinity or nan in any
        // case and with any sign, then any other text that is not a number.
        if (parameter.value.empty())
            Refuse(parameter, "a number is missing.");
        std::string_view word = parameter.value;
        if (word.substr(0, kMinusSign.size()) == kMinusSign)
            word.remove_prefix(kMinusSign.size());
        else if (!word.empty() && (word.front() == '+' || word.front() == '-'))
            word.remove_prefix(1);
        for (const std::string_view notFinite : {"inf", "infinity", "nan"}) {
            if (EqualsIgnoringCase(word, notFinite))
                Refuse(parameter, Quoted(parameter.value) + " is not a finite number.");
        }
        Refuse(parameter, Quoted(parameter.value) +
                              " is not a number as a link writes one: an optional sign, digits, "
                              "and optionally " +
                              Quoted(".") + " and digits, as in 0.25 or -1.");
    }
    // The range message comes from the caller, and Refuse adds the quoted parameter in front of
    // it.
    if (!number->within(scale))
        Refuse(parameter, range);
    return number->rounded();
}

std::size_t ReadChoice(const Parameter& parameter, const std::vector<std::string>& words,
                       std::string_view what)
{
    // Matched against the decoded value exactly, case included; the result is the word's index.
    const auto found = std::find(words.begin(), words.end(), parameter.value);
    if (found == words.end())
        Refuse(parameter, std::string(what) + " is " + Alternatives(words, "or") + ".");
    return static_cast<std::size_t>(found - words.begin());
}

std::vector<bool> ReadChoices(const Parameter& parameter, const std::vector<std::string>& words)
{
    std::vector<bool> named(words.size(), false);
    std::string_view rest = parameter.value;
    // A blank value names nothing and gives all false, while "a,,b" or a trailing comma is refused
    // as an empty member.
    if (Trimmed(rest, " ").empty())
        return named;
    for (;;) {
        const std::size_t comma = rest.find(',');
        // Only spaces around a member are trimmed, not tabs.
        const std::string_view member = Trimmed(rest.substr(0, comma), " ");
        if (member.empty())
            Refuse(parameter, "the list has an empty member; its members are " +
                                  Alternatives(words, "and") + ", separated by commas.");
        const auto found = std::find(words.begin(), words.end(), member);
        if (found == words.end())
            Refuse(parameter, Quoted(member) + " is not among " + Alternatives(words, "and") + ".");
        const auto index = static_cast<std::size_t>(found - words.begin());
        if (named[index])
            Refuse(parameter, Quoted(member) + " is named twice.");
        named[index] = true;
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    return named;
}

std::string NumberText(double value)
{
    // Rounded to hundredths half away from zero, then always written with two decimals and an
    // ASCII "-". So 0.6 gives "0.60" and -1.5 gives "-1.50". -0.004 rounds to 0, which has no
    // sign, so it gives "0.00".
    const long long hundredths = std::llround(static_cast<long double>(value) * 100);
    const Magnitude m = MagnitudeOfHundredths(hundredths);
    std::string fraction = m.fraction;
    fraction.append(2 - fraction.size(), '0');
    return (m.negative ? "-" : "") + (m.whole.empty() ? std::string("0") : m.whole) + "." +
           fraction;
}

LinkWriter::LinkWriter(std::string_view screen) : text_(std::string(kScheme) + std::string(screen))
{
}

LinkWriter& LinkWriter::add(std::string_view name, std::string_view value)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    // The first parameter is preceded by "?" and each later one by "&"; names are written without
    // encoding.
    text_ += first_ ? '?' : '&';
    first_ = false;
    text_ += name;
    text_ += '=';
    for (const char c : value) {
        // Letters, digits, "-", ".", "_", "~" and "," stay plain, so ReadChoices lists keep
        // readable commas. Each other byte becomes %XX, so a multi-byte character takes several.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) ||
                           c == '-' || c == '.' || c == '_' || c == '~' || c == ',';
        if (plain) {
            text_ += c;
        } else {
            const auto byte = static_cast<unsigned char>(c);
            text_ += '%';
            text_ += kHex[byte >> 4];
            text_ += kHex[byte & 0xF];
        }
    }
    // Returned so that calls can be chained.
    return *this;
}

} // namespace worldlines::linkform
