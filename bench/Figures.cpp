#include "bench/Figures.h"

#include <cstdio>

void FigureSink::Report(const std::string& name, double value, const std::string& unit)
{
    // The benchmark never calls setlocale, so printf writes the C locale's "." here.
    std::printf("%s %.2f %s\n", name.c_str(), value, unit.c_str());
    std::fflush(stdout);
}
