#include "app/title/SoftwareRasterizer.h"

#include <QTest>
#include <cmath>
#include <cstdint>

using namespace SoftwareRasterizer;

namespace
{
int Channel(std::uint32_t argb, int shift)
{
    return static_cast<int>((argb >> shift) & 0xFFu);
}

ScreenVertex At(float x, float y, float z, std::uint32_t rgb = 0xFFFFFF)
{
    return {x,
            y,
            z,
            static_cast<float>(Channel(rgb, 16)),
            static_cast<float>(Channel(rgb, 8)),
            static_cast<float>(Channel(rgb, 0))};
}
} // namespace

// The title's rasteriser on plain buffers: which samples a triangle fills, with what
// depth and colour, which of two overlapping triangles is seen, and how samples become
// pixels.
class TitleRasterizerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A right triangle from (0, 0) along both axes to 8 samples, pure red, green and blue
    // at its corners. A sample is inside when its centre is; the weight of each corner
    // falls linearly from 1 there to 0 on the opposite edge.
    void triangleFillsItsSamplesWithInterpolatedDepthAndColour_data()
    {
        QTest::addColumn<bool>("reversed");
        QTest::addColumn<QPoint>("offset");
        QTest::newRow("counter-clockwise") << false << QPoint(0, 0);
        QTest::newRow("clockwise") << true << QPoint(0, 0);
        QTest::newRow("moved into the buffer") << false << QPoint(5, 3);
    }

    void triangleFillsItsSamplesWithInterpolatedDepthAndColour()
    {
        QFETCH(bool, reversed);
        QFETCH(QPoint, offset);
        SampleBuffer buffer(16, 14);
        const auto ox = static_cast<float>(offset.x()), oy = static_cast<float>(offset.y());
        const ScreenVertex origin = At(ox, oy, 0.2f, 0xFF0000);
        const ScreenVertex right = At(ox + 8, oy, 0.4f, 0x00FF00);
        const ScreenVertex down = At(ox, oy + 8, 0.6f, 0x0000FF);
        if (reversed)
            DrawTriangle(buffer, origin, down, right, buffer.Bounds());
        else
            DrawTriangle(buffer, origin, right, down, buffer.Bounds());

        int filled = 0;
        for (int y = 0; y < buffer.Height(); ++y)
            for (int x = 0; x < buffer.Width(); ++x) {
                const double u = (x + 0.5 - offset.x()) / 8.0; // weight of `right`
                const double v = (y + 0.5 - offset.y()) / 8.0; // weight of `down`
                const bool inside = u > 0 && v > 0 && u + v < 1;
                const QString where = QStringLiteral("sample %1, %2").arg(x).arg(y);
                QCOMPARE(buffer.Colour(x, y) != 0u, inside);
                if (!inside) {
                    QVERIFY2(buffer.Depth(x, y) == 1.0f, qPrintable(where));
                    continue;
                }
                ++filled;
                const double w = 1.0 - u - v;
                QVERIFY2(std::abs(buffer.Depth(x, y) - (0.2 * w + 0.4 * u + 0.6 * v)) < 1e-4,
                         qPrintable(where));
                const std::uint32_t c = buffer.Colour(x, y);
                QCOMPARE(Channel(c, 24), 255);
                QVERIFY2(std::abs(Channel(c, 16) - 255.0 * w) <= 1.0, qPrintable(where));
                QVERIFY2(std::abs(Channel(c, 8) - 255.0 * u) <= 1.0, qPrintable(where));
                QVERIFY2(std::abs(Channel(c, 0) - 255.0 * v) <= 1.0, qPrintable(where));
            }
        QVERIFY(filled > 0);
    }

    // Two triangles sharing a diagonal tile a square: every sample of it is filled, by
    // one of them only, wherever the diagonal runs between the sample centres.
    void neighboursLeaveNoGapAlongTheirSharedEdge_data()
    {
        QTest::addColumn<QPointF>("from");
        QTest::addColumn<QPointF>("to");
        QTest::newRow("through sample centres") << QPointF(0, 0) << QPointF(12, 12);
        QTest::newRow("between sample centres") << QPointF(0.3, 0) << QPointF(11.7, 12);
        QTest::newRow("steep") << QPointF(4.1, 0) << QPointF(7.9, 12);
    }

    void neighboursLeaveNoGapAlongTheirSharedEdge()
    {
        QFETCH(QPointF, from);
        QFETCH(QPointF, to);
        SampleBuffer buffer(12, 12);
        const auto fx = static_cast<float>(from.x()), tx = static_cast<float>(to.x());
        DrawTriangle(buffer, At(fx, 0, 0.5f, 0xFF0000), At(tx, 12, 0.5f, 0xFF0000),
                     At(0, 12, 0.5f, 0xFF0000), buffer.Bounds());
        DrawTriangle(buffer, At(fx, 0, 0.5f, 0x0000FF), At(12, 0, 0.5f, 0x0000FF),
                     At(12, 12, 0.5f, 0x0000FF), buffer.Bounds());
        DrawTriangle(buffer, At(fx, 0, 0.5f, 0x0000FF), At(12, 12, 0.5f, 0x0000FF),
                     At(tx, 12, 0.5f, 0x0000FF), buffer.Bounds());
        DrawTriangle(buffer, At(0, 0, 0.5f, 0xFF0000), At(fx, 0, 0.5f, 0xFF0000),
                     At(0, 12, 0.5f, 0xFF0000), buffer.Bounds());
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) {
                // Left of the diagonal red, right of it blue.
                const double diagonalX = from.x() + (to.x() - from.x()) * (y + 0.5) / 12.0;
                const std::uint32_t expected =
                    x + 0.5 < diagonalX ? 0xFFFF0000u : (x + 0.5 > diagonalX ? 0xFF0000FFu : 0u);
                if (expected == 0u)
                    QVERIFY(buffer.Colour(x, y) == 0xFFFF0000u ||
                            buffer.Colour(x, y) == 0xFF0000FFu);
                else
                    QCOMPARE(buffer.Colour(x, y), expected);
            }
    }

    // A flat red square at depth 0.5 and a blue one tilted from 0.3 on the left to 0.7 on
    // the right: each is seen where it is nearer, whichever is drawn first.
    void nearerTriangleIsSeenWhereTheyCross_data()
    {
        QTest::addColumn<bool>("tiltedFirst");
        QTest::newRow("flat first") << false;
        QTest::newRow("tilted first") << true;
    }

    void nearerTriangleIsSeenWhereTheyCross()
    {
        QFETCH(bool, tiltedFirst);
        SampleBuffer buffer(20, 10);
        const auto square = [&](float left, float right, std::uint32_t rgb) {
            DrawTriangle(buffer, At(0, 0, left, rgb), At(20, 0, right, rgb), At(20, 10, right, rgb),
                         buffer.Bounds());
            DrawTriangle(buffer, At(0, 0, left, rgb), At(20, 10, right, rgb), At(0, 10, left, rgb),
                         buffer.Bounds());
        };
        if (tiltedFirst) {
            square(0.3f, 0.7f, 0x0000FF);
            square(0.5f, 0.5f, 0xFF0000);
        } else {
            square(0.5f, 0.5f, 0xFF0000);
            square(0.3f, 0.7f, 0x0000FF);
        }
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 20; ++x) {
                const double tiltedDepth = 0.3 + 0.4 * (x + 0.5) / 20.0;
                const std::uint32_t expected = tiltedDepth < 0.5 ? 0xFF0000FFu : 0xFFFF0000u;
                QCOMPARE(buffer.Colour(x, y), expected);
                QVERIFY(std::abs(buffer.Depth(x, y) - std::min(tiltedDepth, 0.5)) < 1e-4);
            }
    }

    // Only samples within the clip are touched; the rest keep what they had.
    void drawingStaysInsideTheClip()
    {
        SampleBuffer buffer(10, 10);
        const Box clip{2, 3, 7, 6};
        DrawTriangle(buffer, At(-5, -5, 0.5f), At(20, -5, 0.5f), At(-5, 20, 0.5f), clip);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                const bool inClip = x >= 2 && x < 7 && y >= 3 && y < 6;
                QCOMPARE(buffer.Colour(x, y) != 0u, inClip);
            }
    }

    // Each pixel is the mean of its 2 x 2 samples, premultiplied alpha included, so a
    // half-covered pixel is half transparent.
    void downsampleAveragesEachTwoByTwoBlock_data()
    {
        QTest::addColumn<quint32>("topLeft");
        QTest::addColumn<quint32>("topRight");
        QTest::addColumn<quint32>("bottomLeft");
        QTest::addColumn<quint32>("bottomRight");
        QTest::newRow("one colour") << 0xFF40E0D0u << 0xFF40E0D0u << 0xFF40E0D0u << 0xFF40E0D0u;
        QTest::newRow("half covered") << 0xFFFF6347u << 0u << 0xFFFF6347u << 0u;
        QTest::newRow("one sample of four") << 0u << 0u << 0u << 0xFFFFFFFFu;
        QTest::newRow("four colours") << 0xFFFF0000u << 0xFF00FF00u << 0xFF0000FFu << 0xFF808080u;
        QTest::newRow("nothing") << 0u << 0u << 0u << 0u;
    }

    void downsampleAveragesEachTwoByTwoBlock()
    {
        QFETCH(quint32, topLeft);
        QFETCH(quint32, topRight);
        QFETCH(quint32, bottomLeft);
        QFETCH(quint32, bottomRight);
        // Pixel (1, 0) of a 3 x 2 picture gets the block; the blocks around it stay empty.
        SampleBuffer samples(6, 4);
        samples.ColourRow(0)[2] = topLeft;
        samples.ColourRow(0)[3] = topRight;
        samples.ColourRow(1)[2] = bottomLeft;
        samples.ColourRow(1)[3] = bottomRight;
        std::uint32_t picture[2][4];
        for (auto& row : picture)
            for (auto& pixel : row)
                pixel = 0xDEADBEEFu;
        Downsample(samples, Box{0, 0, 3, 2}, &picture[0][0], 4);
        for (const int shift : {24, 16, 8, 0}) {
            const int sum = Channel(topLeft, shift) + Channel(topRight, shift) +
                            Channel(bottomLeft, shift) + Channel(bottomRight, shift);
            QVERIFY2(std::abs(Channel(picture[0][1], shift) - sum / 4.0) <= 0.5,
                     qPrintable(QString::number(shift)));
        }
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{2, 0}, std::pair{1, 1}})
            QCOMPARE(picture[y][x], 0u);
        QCOMPARE(picture[0][3], 0xDEADBEEFu); // beyond the picture's width
    }

    // Gouraud lighting of a tomato surface under white light from where the eye is:
    // ambient alone where the light does not reach, plus diffuse by the cosine to the
    // light, plus the highlight only where the light mirrors into the eye. Channels
    // saturate rather than wrap.
    // At one sample per pixel the pixels asked for are the samples, and nothing else of
    // the picture is written, even where the box reaches past the samples.
    void copyPixelsTakesTheSamplesOfTheBoxOnly()
    {
        SampleBuffer samples(3, 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                samples.ColourRow(y)[x] = 0xFF000000u | static_cast<std::uint32_t>(10 * y + x);
        std::uint32_t picture[3][4];
        for (auto& row : picture)
            for (auto& pixel : row)
                pixel = 0xDEADBEEFu;
        CopyPixels(samples, Box{1, 0, 5, 3}, &picture[0][0], 4);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) {
                const bool copied = y < 2 && x >= 1 && x < 3;
                QCOMPARE(picture[y][x], copied ? samples.ColourRow(y)[x] : 0xDEADBEEFu);
            }
    }

    void lightingGivesAmbientDiffuseAndHighlight_data()
    {
        QTest::addColumn<float>("cosine"); // between the normal and the light
        QTest::addColumn<float>("red");
        QTest::addColumn<float>("green");
        QTest::addColumn<float>("blue");
        const float ambient = 0.125f, specular = 0.375f;
        QTest::newRow("turned away") << -0.6f << ambient << ambient << ambient;
        QTest::newRow("edge on") << 0.0f << ambient << ambient << ambient;
        // The mirrored light leaves 120 degrees from the eye: no highlight.
        QTest::newRow("half lit") << 0.5f << ambient + 0.5f << ambient + 0.5f * 0.375f
                                  << ambient + 0.5f * 0.25f;
        QTest::newRow("facing light and eye")
            << 1.0f << 1.0f << ambient + 0.375f + specular << ambient + 0.25f + specular;
    }

    void lightingGivesAmbientDiffuseAndHighlight()
    {
        QFETCH(float, cosine);
        QFETCH(float, red);
        QFETCH(float, green);
        QFETCH(float, blue);
        const Material tomato{{1.0f, 0.375f, 0.25f},
                              {0.125f, 0.125f, 0.125f},
                              {0, 0, 0},
                              {0.375f, 0.375f, 0.375f},
                              30.0f};
        const DirectionalLight light{{0, 0, 1}, {1, 1, 1}};
        const Vector3 normal{std::sqrt(1.0f - cosine * cosine), 0, cosine};
        const Vector3 lit = Light({0, 0, -20}, normal, tomato, light);
        QVERIFY2(std::abs(lit.x - red) < 1e-4, qPrintable(QString::number(lit.x)));
        QVERIFY2(std::abs(lit.y - green) < 1e-4, qPrintable(QString::number(lit.y)));
        QVERIFY2(std::abs(lit.z - blue) < 1e-4, qPrintable(QString::number(lit.z)));
    }
};

QTEST_APPLESS_MAIN(TitleRasterizerTest)
#include "tst_title_rasterizer.moc"
