#pragma once

#include "bench/Figures.h"

// Clocks, rods and twin paradox screen in a 1280 x 800 window, the twin paradox seen from
// the outbound frame, each step figure the median over repeated runs of one step followed
// by one repaint of the whole window into an image:
//   worldlines_time_step_ms     one step of the time slider: "now", the markers and their
//                               readings, the table
//   worldlines_frame_switch_ms  the frame switched between outbound and inbound: the
//                               scenario redrawn in the new frame, "now" kept on the event
//   worldlines_play_cpu_share   the share of one core used while "now" plays on its own
void RunWorldlinesBenchmarks(FigureSink& sink);
