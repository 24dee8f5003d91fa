#pragma once

class QChart;

// The look every chart of the program shares: a white panel with a border barely set off
// from it and slightly rounded corners, and a crimson title of 14 pixels.
void ApplyChartLook(QChart* chart);
