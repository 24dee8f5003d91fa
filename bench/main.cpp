#include "bench/FormatBench.h"

int main()
{
    FigureSink sink;
    RunFormatBenchmarks(sink);
    return 0;
}
