#include "bench/Figures.h"

#include <cstdio>
#include <utility>

FigureSink::FigureSink(std::set<std::string> wanted, std::string suffix)
    : wanted_(std::move(wanted)), suffix_(std::move(suffix)), everything_(false)
{
}

bool FigureSink::Wants(const std::string& name) const
{
    return everything_ || wanted_.count(name) > 0;
}

void FigureSink::Report(const std::string& name, double value, const std::string& unit)
{
    if (!Wants(name))
        return;
    // The benchmark never calls setlocale, so printf writes the C locale's "." here.
    std::printf("%s%s %.2f %s\n", name.c_str(), suffix_.c_str(), value, unit.c_str());
    std::fflush(stdout);
}
