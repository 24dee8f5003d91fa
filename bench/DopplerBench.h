#pragma once

#include "bench/Figures.h"

// Doppler effects screen, each step figure the median over repeated runs of one step
// followed by one drawing (into an image) of what the step changed:
//   doppler_speed_step_ms  one step of the speed slider: readouts, marker, whole screen
//   doppler_angle_step_ms  one step of the angle slider: three 991-point curves rebuilt,
//                          whole screen
//   doppler_angle_step_ms_z80  the same step in the main window shown at 80 %, the whole
//                          window drawn
//   doppler_wave_frame_ms  one frame of the wave picture, the picture full of crests
//   doppler_cpu_share      % of one core while the picture plays in the main window and
//                          nothing else happens
void RunDopplerBenchmarks(FigureSink& sink);
