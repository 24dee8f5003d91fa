#pragma once

#include <QPaintDevice>
#include <memory>

class QPainter;

// A paint device that hands every drawing on to another painter, cut to the clip in force.
//
// Qt's SVG writer ignores clipping (a plot's lines that run past its border on screen, and
// in a PNG are cut there, would run on in the drawing), and a viewer of an SVG drawing may
// ignore a clip path in it too. So what is clipped is cut here, in the drawing's own
// geometry: a line ends at the clip's edge, as a line still, with its dashes where they
// were; a filled shape keeps the part inside; a text wholly inside stays text, one cut by
// the edge becomes its glyphs' outlines cut there; an image keeps the part inside. Both the
// painter's clip and the clip that rendering a widget sets (the widget's own area) count.
// The painter passed on to must not clip; it draws everything it is given.
class ClippingPaintDevice : public QPaintDevice
{
public:
    // Draws onto `target`, an active painter, whose device gives this device its size and
    // resolution.
    explicit ClippingPaintDevice(QPainter* target);
    ~ClippingPaintDevice() override;

    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    QPainter* target_;
    std::unique_ptr<Engine> engine_;
};
