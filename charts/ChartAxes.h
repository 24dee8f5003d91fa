#pragma once

#include <QString>

class QCategoryAxis;

// Chart axes with a fixed range whose labels follow a label pattern rather than Qt's printf
// formats, which cannot express all of them:
//   "0.00"   two decimals          0.00, 0.25, ...
//   "0"      whole number          0, 300, 600, ...
//   "00e-0"  two-digit whole mantissa and an exponent, "-" only when it is negative:
//            4e39 reads 40e38, 0 reads 00e0
// Every text comes from the display format helpers, so labels use the program's decimal
// point whatever the locale.
QString AxisLabelText(double value, const QString& pattern);

// A round step (1, 2 or 5 times a power of ten) that divides minimum ... maximum into at most
// 15 intervals; the charts choose their left axis labels this way.
double AutomaticAxisIncrement(double minimum, double maximum);

// Gives the axis the range minimum ... maximum and a label at minimum and at every
// increment above it (increment 0: AutomaticAxisIncrement). The minimum is set before the
// maximum, so a range above the previous one never sees a maximum below its minimum.
void SetFixedAxis(QCategoryAxis* axis, double minimum, double maximum, double increment,
                  const QString& pattern);
