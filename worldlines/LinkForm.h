#pragma once

// The form every link to a view has, as far as this screen reads and writes it:
// "veltrano:SCREEN?NAME=VALUE&...", taken apart, its numbers judged as written, and put
// together again. The pieces carry the names and the behaviour of the program-wide link
// reader in common/, so that the screen's mapping switches to that reader by changing
// the namespace it calls; nothing here knows about worldlines.
//
// Anything wrong throws a Refusal whose text names the part at fault and why. Plain C++
// that never consults the C, C++ or Qt locale.

#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace worldlines::linkform
{

inline constexpr std::string_view kScheme = "veltrano:";
// Counted in characters of the link as written, before any percent-decoding.
inline constexpr std::size_t kMaximumLength = 2000;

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
    std::string screen;                // "worldlines", ...
    std::vector<Parameter> parameters; // in the order written, each name once
};

// Takes a link apart: at most kMaximumLength characters (spaces and line breaks around
// it left out), the scheme in any case, a known screen, then the query split on "&" and
// "=" and each value percent-decoded once. Empty pieces between two "&" are passed over.
LinkParts SplitLink(std::string_view link);

const Parameter* Find(const std::vector<Parameter>& parameters, std::string_view name);

// Throws for the first parameter whose name is not among `names`; `screenWords` names the
// screen in a sentence.
void RefuseUnknownNames(const std::vector<Parameter>& parameters, std::string_view screenWords,
                        std::initializer_list<std::string_view> names);

// Throws the Refusal "“NAME=VALUE”: <reason>".
[[noreturn]] void Refuse(const Parameter& parameter, std::string_view reason);

// "a, b or c".
std::string Alternatives(const std::vector<std::string>& words, std::string_view conjunction);

// The hundredths a slider takes, from low to high.
struct HundredthsScale {
    long long low = 0;
    long long high = 0;
};

// A number exactly as a link writes it: an optional sign ("+", "-" or U+2212), digits,
// optionally "." and digits. Judged against a scale in decimal, never by the binary
// number nearest to it, and rounded as a slider rounds: to the nearer hundredth, away
// from zero when halfway.
class WrittenNumber
{
public:
    static std::optional<WrittenNumber> Read(std::string_view text);

    bool within(const HundredthsScale& scale) const;
    // The double nearest to the rounded decimal, as the slider holds that step. Only for
    // a number within the scale.
    double rounded() const;

private:
    bool negative_ = false;
    std::string whole_;    // no leading zeros
    std::string fraction_; // no trailing zeros
};

// A number within `scale`, rounded to hundredths; `range` says why in the refusal of one
// outside it.
double ReadNumber(const Parameter& parameter, const HundredthsScale& scale, std::string_view range);

// One of `words`; its index. `what` names the choice ("the scenario").
std::size_t ReadChoice(const Parameter& parameter, const std::vector<std::string>& words,
                       std::string_view what);

// A comma list of distinct members of `words`, spaces allowed around the commas; an empty
// value is an empty list. For each word, whether the list names it.
std::vector<bool> ReadChoices(const Parameter& parameter, const std::vector<std::string>& words);

// A value on a slider's hundredths as a link writes it: "0.60", "-1.15", "4.00".
std::string NumberText(double value);

// "veltrano:SCREEN", then NAME=VALUE in the order added, each value percent-encoded where
// a reader could take it for something else.
class LinkWriter
{
public:
    explicit LinkWriter(std::string_view screen);
    LinkWriter& add(std::string_view name, std::string_view value);
    const std::string& text() const { return text_; }

private:
    std::string text_;
    bool first_ = true;
};

} // namespace worldlines::linkform
