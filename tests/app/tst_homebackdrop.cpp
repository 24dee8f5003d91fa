#include "app/HomeBackdrop.h"

#include <QPainter>
#include <QTest>
#include <cmath>

// The backdrop is painted in pieces (corners, edges, middle) that must join without a
// seam at every size: away from its rounded corners, each row of the top and bottom edges
// and each column of the sides is one colour, the middle is one colour, and the white rim
// runs round all four sides.
class HomeBackdropTest : public QObject
{
    Q_OBJECT

    // The rounded corners, the rim and the soft shadow all lie this close to the border.
    static constexpr int kCornerReach = 19;

    static bool Uniform(const QImage& image, QPoint from, QPoint step, int count)
    {
        const QRgb first = image.pixel(from);
        for (int i = 1; i < count; ++i)
            if (image.pixel(from + i * step) != first)
                return false;
        return true;
    }

private Q_SLOTS:
    void piecesJoinWithoutSeams_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("home screen") << QSize(1280, 752);
        QTest::newRow("smallest window") << QSize(1024, 720);
        QTest::newRow("odd sizes") << QSize(333, 517);
        QTest::newRow("just above its corners") << QSize(42, 42);
    }

    void piecesJoinWithoutSeams()
    {
        QFETCH(QSize, size);
        HomeBackdrop backdrop;
        backdrop.resize(size);
        const QImage image = backdrop.grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        const int width = image.width();
        const int height = image.height();
        const int reach = static_cast<int>(std::ceil(kCornerReach * ratio));
        const int along = width - 2 * reach;
        const int down = height - 2 * reach;

        for (int y = 0; y < reach; ++y) {
            QVERIFY2(Uniform(image, {reach, y}, {1, 0}, along), qPrintable(QString::number(y)));
            QVERIFY2(Uniform(image, {reach, height - 1 - y}, {1, 0}, along),
                     qPrintable(QString::number(height - 1 - y)));
        }
        for (int x = 0; x < reach; ++x) {
            QVERIFY2(Uniform(image, {x, reach}, {0, 1}, down), qPrintable(QString::number(x)));
            QVERIFY2(Uniform(image, {width - 1 - x, reach}, {0, 1}, down),
                     qPrintable(QString::number(width - 1 - x)));
        }
        for (int y = reach; y < height - reach; ++y)
            QVERIFY2(Uniform(image, {reach, y}, {1, 0}, along) &&
                         image.pixel(reach, y) == image.pixel(reach, reach),
                     qPrintable(QString::number(y)));

        const auto at = [&](qreal x, qreal y) {
            return image.pixelColor(
                QPoint(static_cast<int>(x * ratio), static_cast<int>(y * ratio)));
        };
        const qreal w = size.width();
        const qreal h = size.height();
        for (const QColor& rim : {at(w / 2, 1), at(w / 2, h - 2), at(1, h / 2), at(w - 2, h / 2)})
            QCOMPARE(rim, QColor(Qt::white));
        QVERIFY(at(w / 2, h / 2) != QColor(Qt::white));
    }

    // Drawn scaled by a fraction, as in a window zoomed out, the backdrop still has no
    // seam: from the white rim of the top and left edges inwards, it only darkens towards
    // the middle's colour, never shows a lighter line where its pieces meet.
    void scaledWithoutSeams_data()
    {
        QTest::addColumn<double>("scale");
        QTest::newRow("80 %") << 0.8;
        QTest::newRow("92 %") << 0.92;
        QTest::newRow("131 %") << 1.31;
    }

    void scaledWithoutSeams()
    {
        QFETCH(double, scale);
        HomeBackdrop backdrop;
        backdrop.resize(1280, 752);
        QImage image(QSize(1280, 752) * scale, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(scale, scale);
            backdrop.render(&painter);
        }
        // The first pixel, inwards from the rim, lighter than the one before it.
        const auto lighterLine = [&image](QPoint from, QPoint step, int count) -> int {
            const auto light = [&image](QPoint at) {
                const QRgb pixel = image.pixel(at);
                return qRed(pixel) + qGreen(pixel) + qBlue(pixel);
            };
            int i = 0;
            while (i + 1 < count && light(from + (i + 1) * step) >= light(from + i * step))
                ++i;
            for (++i; i < count; ++i)
                if (light(from + i * step) > light(from + (i - 1) * step) + 3)
                    return i;
            return -1;
        };
        const int middle = static_cast<int>(std::ceil(2 * kCornerReach * scale));
        const int row = lighterLine({image.width() / 2, 0}, {0, 1}, middle);
        QVERIFY2(row < 0, qPrintable(QStringLiteral("row %1").arg(row)));
        const int column = lighterLine({0, image.height() / 2}, {1, 0}, middle);
        QVERIFY2(column < 0, qPrintable(QStringLiteral("column %1").arg(column)));
    }
};

QTEST_MAIN(HomeBackdropTest)
#include "tst_homebackdrop.moc"
