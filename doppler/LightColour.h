#pragma once

// The band of a wavelength and the colour in which the screen shows light of it.

#include <cstdint>

namespace doppler
{

enum class Band { Ultraviolet, Visible, Infrared };

// Decided on the wavelength as the screen shows it, to one decimal: a wavelength that reads
// "750.0 nm" is visible even when it lies a hair above 750.
Band BandOfWavelength(long double nanometres);

struct Rgb8 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(const Rgb8&, const Rgb8&) = default;
};

// Light the eye cannot see is shown in this grey.
inline constexpr Rgb8 kInvisibleGrey{0x80, 0x80, 0x80};

// The sRGB colour of monochromatic light at full strength: its hue only, since every
// colour is scaled until its strongest component is 1. kInvisibleGrey outside the visible
// band.
Rgb8 WavelengthColour(long double nanometres);

} // namespace doppler
