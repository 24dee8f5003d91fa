// The diagram aids' lines on a high-density screen. There they are drawn as lines of one
// device pixel side by side, which the raster engine draws many times faster than a line
// wider than a device pixel; they must look like the one-pixel-wide line they stand for,
// drawn as Qt draws it. At one device pixel per plot pixel nothing changes.

#include "diagram/DiagramAidsPainter.h"
#include "spacetime/DiagramOverlays.h"
#include "widgets/PlotGrid.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <cmath>
#include <numbers>

namespace
{
const DiagramAidColours kColours{QColor(0xDC, 0x14, 0x3C), QColor(0x00, 0x00, 0x80)};
constexpr QRgb kGoldenrod = 0xFFDAA520;
constexpr int kSize = 120;

QImage Blank(qreal ratio)
{
    QImage image(QSize(kSize, kSize) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    return image;
}

// Paints as a plot does: antialiased, through pixel centres.
void Paint(QImage& image, const std::function<void(QPainter&)>& draw)
{
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(0.5, 0.5);
    draw(painter);
}

// How much darker than white the image is, summed over its pixels.
double Ink(const QImage& image)
{
    double ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += 255 - qGray(image.pixel(x, y));
    return ink;
}

// The pixels where the two images differ by more than a quarter of the full range, as a
// share of the pixels the reference inks.
double Misplaced(const QImage& drawn, const QImage& reference)
{
    int inked = 0;
    int differing = 0;
    for (int y = 0; y < reference.height(); ++y)
        for (int x = 0; x < reference.width(); ++x) {
            inked += qGray(reference.pixel(x, y)) < 250;
            differing += std::abs(qGray(drawn.pixel(x, y)) - qGray(reference.pixel(x, y))) > 64;
        }
    return double(differing) / std::max(inked, 1);
}
} // namespace

class DiagramAidsTest : public QObject
{
    Q_OBJECT

    PlotGrid plot;

private Q_SLOTS:
    // A light cone's line (solid, opaque) and a line of simultaneity (dashed, translucent)
    // at several slopes and pixel ratios, against the same line drawn with its own pen.
    void linesLookAsTheirPenDrawsThem_data()
    {
        QTest::addColumn<bool>("dashed");
        QTest::addColumn<double>("degrees");
        QTest::addColumn<qreal>("ratio");
        for (const qreal ratio : {1.0, 2.0, 3.0})
            for (const double degrees : {0.0, 14.0, 30.0, 45.0, 63.0, 90.0, 120.0})
                for (const bool dashed : {false, true})
                    QTest::addRow("%s at %g° at ratio %g", dashed ? "dashed" : "solid", degrees,
                                  ratio)
                        << dashed << degrees << ratio;
    }

    void linesLookAsTheirPenDrawsThem()
    {
        QFETCH(bool, dashed);
        QFETCH(double, degrees);
        QFETCH(qreal, ratio);
        const double radians = degrees * std::numbers::pi / 180.0;
        const spacetime::PixelPoint from{static_cast<float>(60 - 45 * std::cos(radians)),
                                         static_cast<float>(60 + 45 * std::sin(radians))};
        const spacetime::PixelPoint to{static_cast<float>(60 + 45 * std::cos(radians)),
                                       static_cast<float>(60 - 45 * std::sin(radians))};
        spacetime::DiagramOverlay overlay;
        QPen pen;
        if (dashed) {
            overlay.aids.simultaneity = true;
            spacetime::Simultaneity lines;
            lines.restLineShown = true;
            lines.restLine = {from, to};
            // The projections run from the event to the axes; here they end where they start.
            lines.toCtAxis = lines.toXAxis = {to, to};
            lines.movingProjectionsShown = false;
            overlay.simultaneity.push_back(lines);
            QColor colour = kColours.restFrame;
            colour.setAlphaF(0.7f);
            pen = QPen(colour, 1.0, Qt::DashLine);
        } else {
            overlay.aids.lightCones = true;
            spacetime::LightCone cone;
            cone.risingShown = true;
            cone.rising = {from, to};
            overlay.lightCones.push_back(cone);
            pen = QPen(QColor::fromRgba(kGoldenrod), 1.0);
        }
        QImage drawn = Blank(ratio);
        Paint(drawn, [&](QPainter& painter) {
            PaintDiagramAids(painter, overlay, QRectF(0, 0, kSize, kSize), kColours, plot);
        });
        QImage reference = Blank(ratio);
        Paint(reference, [&](QPainter& painter) {
            painter.setPen(pen);
            painter.drawLine(QPointF(from.X, from.Y), QPointF(to.X, to.Y));
            if (dashed) {
                QPen dotted = pen;
                dotted.setStyle(Qt::DotLine);
                painter.setPen(dotted);
                painter.drawLine(QPointF(to.X, to.Y), QPointF(to.X, to.Y));
                painter.drawLine(QPointF(to.X, to.Y), QPointF(to.X, to.Y));
            }
        });
        if (ratio == 1.0) {
            QCOMPARE(drawn, reference);
            return;
        }
        // As dark as the line its pen draws, and in its place: its dashes where they were,
        // its ends where they were, its width of a plot pixel.
        const double ink = Ink(drawn) / Ink(reference);
        QVERIFY2(ink > 0.9 && ink < 1.1, qPrintable(QString::number(ink)));
        const double misplaced = Misplaced(drawn, reference);
        QVERIFY2(misplaced < 0.1, qPrintable(QString::number(misplaced)));
    }
};

QTEST_MAIN(DiagramAidsTest)
#include "tst_diagramaids.moc"
