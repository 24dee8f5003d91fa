#include "bench/FormatBench.h"
#include "bench/LifecycleBench.h"
#include "bench/LorentzBench.h"
#include "bench/MomentumBench.h"
#include "bench/RotationsBench.h"
#include "bench/TitleBench.h"

#include <QApplication>

// One application object for every area: the screen benchmarks need it, and the number
// formats do not mind it. Run under an X server (xvfb-run) to measure what users get.
int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    FigureSink sink;
    RunFormatBenchmarks(sink);
    RunLifecycleBenchmarks(sink);
    RunLorentzBenchmarks(sink);
    RunMomentumBenchmarks(sink);
    RunRotationsBenchmarks(sink);
    RunTitleBenchmarks(sink);
    return 0;
}
