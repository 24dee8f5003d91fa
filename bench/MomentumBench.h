#pragma once

#include "bench/Figures.h"

// Momentum screen, each figure the median over repeated runs of one step followed by one
// repaint of the screen into an image:
//   momentum_choice_ms       choosing a massive object (20002 curve points rebuilt), then
//                            the repaint the event loop does into the window's image
//   momentum_slider_step_ms  one step of the speed slider, then the same repaint
//   photon_slider_step_ms    one step of the photon's frequency slider, then the same repaint
//   ..._full_render_ms       the same steps, then the whole screen drawn into an image
void RunMomentumBenchmarks(FigureSink& sink);
