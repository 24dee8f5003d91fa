#pragma once

// Links to a view: "veltrano:SCREEN" or "veltrano:SCREEN?NAME=VALUE&NAME=VALUE...", a line
// of text a teacher pastes into a worksheet and a student clicks to see that view. This is
// what every screen shares: taking a link apart, and reading and writing the kinds of value
// its parameters take. Each screen's model says which names it has and what they set.
//
// A link is read whole before anything changes; anything wrong with it throws a Refusal
// whose text names the part at fault and why, in the words the typed-value messages use.
// Plain C++: nothing here consults the C, C++ or Qt locale.

#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace viewlink
{

inline constexpr std::string_view kScheme = "veltrano:";
// Counted in characters of the link as written, before any percent-decoding. A character
// takes at most four bytes in UTF-8, which bounds what a reader has to hold.
inline constexpr std::size_t kMaximumLength = 2000;
inline constexpr std::size_t kMaximumBytes = 4 * kMaximumLength;

enum class Screen { Home, Lorentz, Momentum, Doppler, Rotations, Worldlines };
// The name a link writes: "home", "lorentz", ...
std::string_view ScreenName(Screen screen);

// Why a link is refused. The whole link is refused and nothing changes.
class Refusal : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One NAME=VALUE of a link.
struct Parameter {
    std::string name;    // as written: names are never decoded
    std::string value;   // percent-decoded once
    std::string written; // NAME=VALUE as the link has it, which messages quote
};

struct LinkParts {
    Screen screen = Screen::Home;
    std::vector<Parameter> parameters; // in the order written, each name once
};

// Takes a link apart: at most kMaximumLength characters (spaces and line breaks around it,
// as a clipboard or a mail may add, left out), the scheme in any case, a known screen,
// then the query split on "&" and "=" and each value percent-decoded once. Empty pieces
// between two "&" are passed over. Throws Refusal for a link too long, without the scheme,
// naming no known screen, a parameter without "=" or name, a "%" not followed by two
// hexadecimal digits, or a name given twice.
LinkParts SplitLink(std::string_view link);

// The parameter of that name, or none.
const Parameter* Find(const std::vector<Parameter>& parameters, std::string_view name);

// Throws Refusal for the first parameter whose name is not among `names`. `screenWords`
// names the screen in a sentence: "the Lorentz screen".
void RefuseUnknownNames(const std::vector<Parameter>& parameters, std::string_view screenWords,
                        std::initializer_list<std::string_view> names);

// Throws the Refusal "“NAME=VALUE”: <reason>".
[[noreturn]] void Refuse(const Parameter& parameter, std::string_view reason);

// "a, b or c" for the words {a, b, c} and the conjunction "or".
std::string Alternatives(std::initializer_list<std::string_view> words,
                         std::string_view conjunction);
// The same for words that depend on the state a link asks for (a scenario's frames).
std::string Alternatives(const std::vector<std::string>& words, std::string_view conjunction);

// How a control takes a value between two of its steps: a slider goes to the nearer step,
// away from zero when halfway; an event's coordinate goes to the nearer hundredth, to the
// even one when halfway.
enum class Rounding { HalfAwayFromZero, HalfToEven };

// The values a control takes: multiples of 10^-decimals from low to high, both given in
// those units (-99 and 99 with 2 decimals: -0.99 ... 0.99).
struct Scale {
    long long low = 0;
    long long high = 0;
    int decimals = 0; // 0 ... 6
    Rounding rounding = Rounding::HalfAwayFromZero;
};

// A number exactly as a link writes it: an optional sign ("+", "-" or the minus sign
// U+2212), digits, and optionally "." and digits. No exponent, no "inf" or "nan", no
// spaces, "." whatever the locale. Compared and rounded in decimal, so a value is judged as
// written and never by the binary number nearest to it.
class WrittenNumber
{
public:
    static std::optional<WrittenNumber> Read(std::string_view text);

    bool within(const Scale& scale) const;
    // The value on the scale's steps as a double: the double nearest to the rounded decimal,
    // the same a slider holds for that step. Only for a number within the scale.
    double rounded(const Scale& scale) const;

private:
    bool negative_ = false;
    std::string whole_;    // no leading zeros
    std::string fraction_; // no trailing zeros
};

// The text as a number, or a Refusal that quotes `parameter` and says what is wrong with
// `text` (the parameter's value, or one member of a pair or list).
WrittenNumber ReadNumberText(const Parameter& parameter, std::string_view text);

// A bound of a scale as a message shows it, without trailing zeros: "−0.99", "1", "3000".
std::string BoundText(long long scaled, int decimals);

// A single number within `scale`, rounded to its step. `what` names the quantity for the
// message ("the velocity of S′"), `unit` follows the upper bound ("", " nm", "°").
double ReadNumber(const Parameter& parameter, const Scale& scale, std::string_view what,
                  std::string_view unit);

// "0" or "1". `meaning` says what the switch does ("1 shows the matrices, 0 hides them").
bool ReadSwitch(const Parameter& parameter, std::string_view meaning);

// One of `words`; its index. `what` names the choice ("the object").
std::size_t ReadChoice(const Parameter& parameter, std::initializer_list<std::string_view> words,
                       std::string_view what);
std::size_t ReadChoice(const Parameter& parameter, const std::vector<std::string>& words,
                       std::string_view what);

// A comma list of distinct members of `words`, spaces allowed around the commas; an empty
// value is an empty list. Returns, for each word, whether the list names it.
std::vector<bool> ReadChoices(const Parameter& parameter,
                              std::initializer_list<std::string_view> words);

// The two members of "A,B", spaces allowed around the comma, or none.
std::optional<std::pair<std::string_view, std::string_view>> SplitPair(std::string_view value);

// A value on a scale's steps as its control shows it: "0.60", "-2.00", "2500".
std::string NumberText(double value, const Scale& scale);
std::string SwitchText(bool on);

// Writes a link: the scheme, the screen, then NAME=VALUE in the order added, each value
// percent-encoded where a reader could take it for something else.
class LinkWriter
{
public:
    explicit LinkWriter(Screen screen);
    LinkWriter& add(std::string_view name, std::string_view value);
    const std::string& text() const { return text_; }

private:
    std::string text_;
    bool first_ = true;
};

// Everything but letters, digits, "-", ".", "_", "~" and "," as %XX.
std::string PercentEncoded(std::string_view value);

} // namespace viewlink
