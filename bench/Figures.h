#pragma once

// Shared by every benchmark area: figures go to stdout one per line as "name value unit",
// which is what the budget checks read.

#include <set>
#include <string>

class FigureSink
{
public:
    // Reports every figure under its own name.
    FigureSink() = default;
    // Reports only the figures named in `wanted`, each with `suffix` after its name: a run
    // under other conditions (a pixel ratio of 2) gives the figures that matter there.
    FigureSink(std::set<std::string> wanted, std::string suffix);

    // Whether a figure is reported at all; an area skips the work of one that is not.
    bool Wants(const std::string& name) const;
    void Report(const std::string& name, double value, const std::string& unit);

private:
    std::set<std::string> wanted_;
    std::string suffix_;
    bool everything_ = true;
};

// Makes the compiler treat value as used, so the work that produced it is not removed.
template <typename T>
inline void DoNotOptimize(const T& value)
{
    __asm__ __volatile__("" : : "r,m"(value) : "memory");
}
