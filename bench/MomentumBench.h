#pragma once

#include "bench/Figures.h"

// Momentum screen, each figure the median over repeated runs of one step followed by one
// drawing of the whole screen into an image:
//   momentum_choice_ms           choosing a massive object (20002 curve points rebuilt)
//   momentum_slider_step_ms      one step of the speed slider
//   momentum_slider_step_ms_z80  the same step in the main window shown at 80 %
//   momentum_readout_move_ms     one pointer move over a chart, its read-out following
//   photon_slider_step_ms        one step of the photon's frequency slider
void RunMomentumBenchmarks(FigureSink& sink);
