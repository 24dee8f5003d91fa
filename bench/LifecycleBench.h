#pragma once

#include "bench/Figures.h"

// Memory kept after opening and leaving each simulation many times.
void RunLifecycleBenchmarks(FigureSink& sink);
