#pragma once

// What a person sees in the title area, read off grabbed pictures: shared by the test of
// the 3D title and the test of its flat stand-in.

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QWidget>
#include <cmath>

namespace TitlePixels
{

inline const QColor kGold = QColor::fromRgb(0xFF, 0xD7, 0x00);

// The title area of the window as drawn on screen.
inline QImage GrabTitle(QWidget* window, QWidget* title)
{
    return window->grab(QRect(title->mapTo(window, QPoint(0, 0)), title->size()))
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The same area with the title taken away: the backdrop alone.
inline QImage GrabBackdropUnder(QWidget* window, QWidget* title)
{
    title->hide();
    QImage backdrop = GrabTitle(window, title);
    title->show();
    return backdrop;
}

inline int Distance(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
           std::abs(a.blue() - b.blue());
}

// Hue bands of the two lit materials; the shading changes brightness, not hue, and the
// backdrop's blue-green lies outside both.
inline bool LooksTomato(QColor c)
{
    const int hue = c.hsvHue();
    return (hue >= 0 && hue <= 20) && c.hsvSaturation() >= 100 && c.value() >= 90;
}

inline bool LooksTurquoise(QColor c)
{
    const int hue = c.hsvHue();
    return hue >= 165 && hue <= 185 && c.hsvSaturation() >= 100 && c.value() >= 90;
}

// How a pixel reads against the backdrop behind it: as gold laid over the backdrop with
// some strength (0 = pure backdrop, 1 = pure gold), plus what no gold mix explains.
struct GoldMix {
    double strength;
    double unexplained;
};

inline GoldMix ReadAsGoldOver(QColor pixel, QColor backdrop)
{
    const double g[3] = {double(kGold.red() - backdrop.red()),
                         double(kGold.green() - backdrop.green()),
                         double(kGold.blue() - backdrop.blue())};
    const double p[3] = {double(pixel.red() - backdrop.red()),
                         double(pixel.green() - backdrop.green()),
                         double(pixel.blue() - backdrop.blue())};
    const double gg = g[0] * g[0] + g[1] * g[1] + g[2] * g[2];
    const double strength = (p[0] * g[0] + p[1] * g[1] + p[2] * g[2]) / gg;
    double rest = 0.0;
    for (int i = 0; i < 3; ++i)
        rest += std::pow(p[i] - strength * g[i], 2.0);
    return {strength, std::sqrt(rest)};
}

inline int CountPixels(const QImage& image, const QImage& backdrop, bool (*looks)(QColor))
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (Distance(c, backdrop.pixelColor(x, y)) > 40 && looks(c))
                ++count;
        }
    return count;
}

} // namespace TitlePixels
