#pragma once

#include "bench/Figures.h"

// Lorentz screen in a 1280 x 800 window, each figure the median over repeated runs of one
// step (handler, diagram update) followed by one repaint of the whole window into an image:
//   lorentz_slider_step_ms           one step of the velocity slider
//   lorentz_overlays_slider_step_ms  the same with every diagram aid shown
//   lorentz_slider_step_ms_z80       the same step with the window shown at 80 %
//   lorentz_drag_step_ms             one mouse move while dragging event P
void RunLorentzBenchmarks(FigureSink& sink);
