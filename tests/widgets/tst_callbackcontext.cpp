// A screen hands its widgets functions that read its state: where a dragged point lands,
// what a screen reader hears of a point or a plot. Bound to a context object, they are
// asked while the context exists and never after, so a widget that outlives the screen's
// state (Qt deletes a screen's widgets after its members) cannot reach it.

#include "widgets/PlotGrid.h"
#include "widgets/SelectionPoint.h"

#include <QTest>
#include <memory>

class CallbackContextTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void askedOnlyWhileTheContextExists_data()
    {
        QTest::addColumn<bool>("contextAlive");
        QTest::newRow("context alive") << true;
        QTest::newRow("context gone") << false;
    }

    void askedOnlyWhileTheContextExists()
    {
        QFETCH(bool, contextAlive);
        PlotGrid plot;
        plot.resize(200, 200);
        auto* point = new SelectionPoint(&plot);
        auto context = std::make_unique<QObject>();
        int asked = 0;
        point->setPlacement(context.get(), [&asked](const QPointF&) {
            ++asked;
            return QPointF(50, 50);
        });
        point->setDescriber(context.get(), [&asked] {
            ++asked;
            return QStringLiteral("at the snapped place");
        });
        plot.setDescriber(context.get(), [&asked] {
            ++asked;
            return QStringLiteral("a plot");
        });
        if (!contextAlive)
            context.reset();

        point->proposePosition(QPointF(120, 80));
        const QString pointWords = point->description();
        const QString plotWords = plot.description();

        if (contextAlive) {
            QCOMPARE(point->position(), QPointF(50, 50));
            QCOMPARE(pointWords, QStringLiteral("at the snapped place"));
            QCOMPARE(plotWords, QStringLiteral("a plot"));
            QCOMPARE(asked, 3);
        } else {
            // The point lands where it was proposed, as without a placement, and says
            // nothing.
            QCOMPARE(point->position(), QPointF(120, 80));
            QVERIFY(pointWords.isEmpty());
            QVERIFY(plotWords.isEmpty());
            QCOMPARE(asked, 0);
        }
    }
};

QTEST_MAIN(CallbackContextTest)
#include "tst_callbackcontext.moc"
