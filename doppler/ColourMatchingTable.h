#pragma once

// The CIE 1931 2° colour-matching functions x̄, ȳ, z̄ at evenly spaced wavelengths. The
// samples are copied into the program from colord-data's table when it is built.

#include <cstddef>

namespace doppler
{

struct ColourMatchingTable {
    double firstWavelength; // nm, of sample 0
    double lastWavelength;  // nm, of sample count - 1
    std::size_t count;
    const double* x;
    const double* y;
    const double* z;
};

const ColourMatchingTable& CieColourMatching();

} // namespace doppler
