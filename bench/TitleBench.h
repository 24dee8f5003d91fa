#pragma once

#include "bench/Figures.h"

// The home screen as users get it, measured on the real veltrano executable run as a
// child process on the benchmark's X server (run the benchmark under xvfb-run):
//   home_cpu_share   CPU time of the whole process while the home screen shows, as a
//                    percentage of one core (median of three 10 s windows; budget 10)
//   home_rss_mb      its resident memory after those windows (budget 120)
//   startup_ratio    time until its first frame is on screen, over the same for a bare
//                    Qt Widgets window of the same size, medians of alternating launches
//                    (budget 1.5)
//   startup_first_frame_ms, startup_bare_ms  the two medians of that ratio
//   startup_title_ms time until the title itself shows, for reference
void RunTitleBenchmarks(FigureSink& sink);
