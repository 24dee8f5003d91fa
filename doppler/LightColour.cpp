/*
 * Turns a wavelength in nanometres into the band the screen names and the colour it draws.
 * BandOfWavelength judges the wavelength as rounded for display. WavelengthColour then takes only
 * visible light through the colour matching table, then to linear sRGB, clips it, scales it to its
 * strongest component, encodes it and rounds it to bytes.
 */
#include "doppler/LightColour.h"

#include "common/DisplayFormats.h"
#include "doppler/ColourMatchingTable.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace doppler
{

namespace
{

constexpr long double kShortestVisible = 380.0L;
constexpr long double kLongestVisible = 750.0L;

struct Tristimulus {
    long double x = 0.0L;
    long double y = 0.0L;
    long double z = 0.0L;
};

Tristimulus ColourMatchingAt(long double nanometres)
{
    const ColourMatchingTable& table = CieColourMatching();
    const long double step =
        (static_cast<long double>(table.lastWavelength) - table.firstWavelength) /
        static_cast<long double>(table.count - 1);
    const long double position = std::clamp((nanometres - table.firstWavelength) / step, 0.0L,
                                            static_cast<long double>(table.count - 1));
    // Capped at count - 2 so that the last sample still has one above it: a position of count - 1
    // gives t = 1 there.
    const std::size_t below = std::min(static_cast<std::size_t>(position), table.count - 2);
    const long double t = position - static_cast<long double>(below);
    // For example, position 2.25 gives below = 2 and t = 0.25, a quarter of the way from sample 2
    // to sample 3.
    const auto lerp = [&](const double* samples) {
        return samples[below] + t * (static_cast<long double>(samples[below + 1]) - samples[below]);
    };
    return {lerp(table.x), lerp(table.y), lerp(table.z)};
}

// The sRGB transfer function (IEC 61966-2-1) of a linear component in [0, 1].
long double Encoded(long double linear)
{
    return linear <= 0.0031308L ? 12.92L * linear : 1.055L * std::pow(linear, 1.0L / 2.4L) - 0.055L;
}

std::uint8_t ToByte(long double unit)
{
    // Clamped to [0, 1] before scaling, so any input outside that range gives 0 or 255.
    return static_cast<std::uint8_t>(std::lround(std::clamp(unit, 0.0L, 1.0L) * 255.0L));
}

} // namespace

Band BandOfWavelength(long double nanometres)
{
    // Rounded to one decimal first, as it is displayed: 750.04 reads 750.0 and stays visible.
    const long double shown = ParseNumber(FormatFixed(nanometres, 6, 1));
    if (shown < kShortestVisible) {
        return Band::Ultraviolet;
    }
    if (shown > kLongestVisible) {
        return Band::Infrared;
    }
    return Band::Visible;
}

Rgb8 WavelengthColour(long double nanometres)
{
    if (BandOfWavelength(nanometres) != Band::Visible) {
        return kInvisibleGrey;
    }
    const Tristimulus c = ColourMatchingAt(nanometres);
    // XYZ to linear sRGB (D65), IEC 61966-2-1. Spectral colours lie outside the sRGB
    // gamut, so some components come out negative; they are clipped.
    std::array<long double, 3> rgb{
        3.2406L * c.x - 1.5372L * c.y - 0.4986L * c.z,
        -0.9689L * c.x + 1.8758L * c.y + 0.0415L * c.z,
        0.0557L * c.x - 0.2040L * c.y + 1.0570L * c.z,
    };
    for (long double& component : rgb) {
        component = std::max(component, 0.0L);
    }
    const long double strongest = std::max({rgb[0], rgb[1], rgb[2]});
    // The negated test also catches NaN, and it catches a colour whose components were all clipped
    // to zero, which would otherwise be divided by zero.
    if (!(strongest > 0.0L)) {
        return kInvisibleGrey;
    }
    return {ToByte(Encoded(rgb[0] / strongest)), ToByte(Encoded(rgb[1] / strongest)),
            ToByte(Encoded(rgb[2] / strongest))};
}

} // namespace doppler
