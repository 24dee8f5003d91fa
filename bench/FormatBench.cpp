/*
 * Times FormatExponent against the C library's snprintf on the same 4096 fixed values, then
 * reports nanoseconds per value and the ratio of the two. BenchmarkValues builds the inputs once.
 * NanosecondsPerValue times one pass of either formatter over them. RunFormatBenchmarks warms both
 * formatters up, alternates timed passes and reports the medians; it skips all the work when the
 * sink wants neither figure.
 */
#include "bench/FormatBench.h"

#include "bench/Timing.h"
#include "common/DisplayFormats.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace
{

// Log-uniform magnitudes over the readouts' range (1e-35 ... 1e40), every other one
// negative, from a fixed generator so every run formats the same values.
std::vector<long double> BenchmarkValues()
{
    constexpr int kCount = 4096;
    std::vector<long double> values;
    values.reserve(kCount);
    // The fixed seed makes the sequence, and so every value, the same on each run.
    std::uint64_t state = 0x9E3779B97F4A7C15ULL;
    for (int i = 0; i < kCount; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The top 53 bits of the state, scaled to a fraction in [0, 1).
        const double unit = static_cast<double>(state >> 11) / 9007199254740992.0;
        // The fraction maps to an exponent between -35 and 40: a fraction of 0.5 gives 10^2.5,
        // about 316.
        const long double magnitude = std::pow(10.0L, -35.0L + 75.0L * unit);
        values.push_back(i % 2 == 0 ? magnitude : -magnitude);
    }
    return values;
}

template <typename Work>
double NanosecondsPerValue(const std::vector<long double>& values, Work work)
{
    const auto start = std::chrono::steady_clock::now();
    for (const long double x : values) {
        work(x);
    }
    const auto stop = std::chrono::steady_clock::now();
    // Dividing by the count gives an average per value, spreading the clock reads and loop
    // overhead over all 4096 values.
    return std::chrono::duration<double, std::nano>(stop - start).count() /
           static_cast<double>(values.size());
}

} // namespace

void RunFormatBenchmarks(FigureSink& sink)
{
    if (!sink.Wants("format_exponent_ns") && !sink.Wants("format_vs_snprintf_ratio"))
        return;
    const std::vector<long double> values = BenchmarkValues();
    const auto formatExponent = [](long double x) {
        const std::string text = FormatExponent(x, 5, 2);
        // Passing the string's data and size to DoNotOptimize keeps the compiler from dropping a
        // call whose result is otherwise unused.
        DoNotOptimize(text.data());
        DoNotOptimize(text.size());
    };
    const auto cLibrary = [](long double x) {
        char buffer[32];
        // snprintf takes a double, so each long double is narrowed before formatting.
        const int length = std::snprintf(buffer, sizeof buffer, "%.4E", static_cast<double>(x));
        DoNotOptimize(buffer);
        DoNotOptimize(length);
    };

    // Warm caches and branch predictors on both before measuring.
    NanosecondsPerValue(values, formatExponent);
    NanosecondsPerValue(values, cLibrary);

    // Alternating the two keeps frequency changes and noisy neighbours from favouring one.
    constexpr int kRepetitions = 21;
    std::vector<double> ours;
    std::vector<double> theirs;
    for (int i = 0; i < kRepetitions; ++i) {
        ours.push_back(NanosecondsPerValue(values, formatExponent));
        theirs.push_back(NanosecondsPerValue(values, cLibrary));
    }
    const double oursMedian = Median(ours);
    const double theirsMedian = Median(theirs);
    sink.Report("format_exponent_ns", oursMedian, "ns");
    // A ratio above 1 means FormatExponent is slower: 150 ns against 60 ns reports 2.50.
    sink.Report("format_vs_snprintf_ratio", oursMedian / theirsMedian, "x");
}
