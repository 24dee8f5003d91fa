#pragma once

#include "bench/Figures.h"

// format_exponent_ns: nanoseconds per FormatExponent(x, 5, 2), the call behind every
// scientific readout; format_vs_snprintf_ratio: the same calls against the C library's
// "%.4E", which sets the budget (at most 3).
void RunFormatBenchmarks(FigureSink& sink);
