#pragma once

// Shared by every benchmark area: figures go to stdout one per line as "name value unit",
// which is what the budget checks read.

#include <string>

class FigureSink
{
public:
    void Report(const std::string& name, double value, const std::string& unit);
};

// Makes the compiler treat value as used, so the work that produced it is not removed.
template <typename T>
inline void DoNotOptimize(const T& value)
{
    __asm__ __volatile__("" : : "r,m"(value) : "memory");
}
