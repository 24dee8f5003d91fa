// The plot grid's lines as they reach the screen, at whatever pixel density the screen
// has (run the suite with QT_SCALE_FACTOR=2 to see a high-density screen).

#include "widgets/PlotGrid.h"

#include <QImage>
#include <QPainter>
#include <QTest>

class PlotGridTest : public QObject
{
    Q_OBJECT

private:
    // The device pixels of one row of the screen, from `from` to `to` (plot pixels),
    // that differ from the plot's background.
    static QList<int> Marked(const QImage& screen, const QColor& background, double row, int from,
                             int to)
    {
        const double ratio = screen.devicePixelRatio();
        const int y = static_cast<int>(row * ratio);
        QList<int> marked;
        for (int x = static_cast<int>(from * ratio); x < static_cast<int>(to * ratio); ++x)
            if (screen.pixelColor(x, y) != background)
                marked << x;
        return marked;
    }

private Q_SLOTS:
    // Every line covers whole plot pixels with all the device pixels they hold: the axis
    // (a mark line) two plot pixels, the others one, with no gap inside.
    void linesCoverWholePlotPixels_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("plotPixels");
        QTest::addColumn<int>("firstColumn");
        QTest::newRow("ct axis") << 290 << 2 << 299;
        QTest::newRow("grid line") << 390 << 1 << 400;
    }

    void linesCoverWholePlotPixels()
    {
        QFETCH(int, from);
        QFETCH(int, plotPixels);
        QFETCH(int, firstColumn);
        PlotGrid grid;
        grid.resize(600, 600);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        const QImage screen = grid.grab().toImage();
        const double ratio = screen.devicePixelRatio();
        const QColor background = grid.palette().color(grid.backgroundRole());
        // One plot pixel below the top edge, inside the first dash of the vertical lines.
        const QList<int> marked = Marked(screen, background, 1.5, from, from + 20);
        const int deviceWidth = static_cast<int>(plotPixels * ratio);
        QCOMPARE(marked.size(), deviceWidth);
        QCOMPARE(marked.first(), static_cast<int>(firstColumn * ratio));
        QCOMPARE(marked.last() - marked.first() + 1, deviceWidth);
    }

    // The fixed drawing is made with the grid's picture and kept: repaints copy it, a
    // change of size or a request makes it again, and a figure draws it too.
    void fixedDrawingIsKeptUntilAskedFor()
    {
        PlotGrid grid;
        grid.resize(300, 300);
        int made = 0;
        QColor colour = Qt::red;
        connect(&grid, &PlotGrid::paintFixed, &grid, [&](QPainter* canvas, const QRectF&) {
            ++made;
            canvas->fillRect(QRectF(100, 100, 20, 20), colour);
        });
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        const auto shown = [&grid] {
            const QImage screen = grid.grab().toImage();
            return screen.pixelColor(QPoint(110, 110) * screen.devicePixelRatio());
        };
        QCOMPARE(shown(), QColor(Qt::red));
        const int first = made;
        QVERIFY(first >= 1);
        grid.requestRepaint();
        QCOMPARE(shown(), QColor(Qt::red));
        QCOMPARE(made, first);

        colour = Qt::blue;
        grid.refreshFixedDrawing();
        QCOMPARE(shown(), QColor(Qt::blue));
        QCOMPARE(made, first + 1);
        grid.resize(310, 310);
        QCOMPARE(shown(), QColor(Qt::blue));
        QCOMPARE(made, first + 2);

        QImage figure(grid.size(), QImage::Format_ARGB32_Premultiplied);
        figure.fill(Qt::transparent);
        QPainter painter(&figure);
        grid.PaintFigure(painter);
        painter.end();
        QCOMPARE(figure.pixelColor(110, 110), QColor(Qt::blue));
    }
};

QTEST_MAIN(PlotGridTest)
#include "tst_plotgrid.moc"
