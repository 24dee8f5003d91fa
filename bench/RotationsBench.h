#pragma once

#include "bench/Figures.h"

// Hyperbolic rotations screen in a 1280 x 800 window, each figure the median over repeated
// runs of one step followed by one repaint of the whole window into an image:
//   rotations_slider_step_ms  one step of the rapidity slider: readouts, matrices, axes and
//                             ticks, the sector, the hyperbolae and the rotation picture
//   rotations_drag_step_ms    one mouse move while dragging event E
void RunRotationsBenchmarks(FigureSink& sink);
