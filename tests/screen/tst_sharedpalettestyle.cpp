/*
 * Checks that a shared-palette style, placed over a recording proxy, gives the style underneath
 * one palette object for widgets alike in colour, while every drawn option and pixel stays as the
 * plain style would give them. RecordingStyle notes each primitive, control and complex control
 * with its option's values, and keeps each palette's cache key apart. Draw grabs a widget through
 * a given style and collects those notes. Each test builds coloured widgets with MakeColoured,
 * draws them through the shared style in a set order and compares the recorded keys.
 */
#include "screen/SharedPaletteStyle.h"
#include "widgets/TrackBar.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>

namespace
{

// What the style underneath was asked to draw: everything but the palette's identity, and
// that identity on its own.
struct Drawn {
    // The kind of draw call and the element number, so the same number from two kinds of call
    // stays distinct.
    QString element;
    int type = 0;
    int version = 0;
    QRect rect;
    int state = 0;
    QPalette::ColorGroup group = QPalette::Active;
    QColor button;
    QColor text;
    QColor window;

    // The defaulted comparison covers every field, so two recordings are equal only when each
    // option matches in order. The palette's cache key is kept out of it.
    bool operator==(const Drawn&) const = default;
};

// The application's kind of style, noting every element it is asked to draw.
class RecordingStyle : public QProxyStyle
{
public:
    // Wraps a fresh style of the application's own kind, so the recorded drawing matches what
    // widgets show without the test's styles.
    RecordingStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

    // Mutable because the draw overrides are const; Draw clears both lists before each grab.
    mutable std::vector<Drawn> drawn;
    mutable QList<qint64> paletteKeys;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        Note(QStringLiteral("primitive %1").arg(element), option);
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        Note(QStringLiteral("control %1").arg(element), option);
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override
    {
        Note(QStringLiteral("complex %1").arg(control), option);
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

private:
    void Note(const QString& element, const QStyleOption* option) const
    {
        const QPalette& palette = option->palette;
        drawn.push_back({element, option->type, option->version, option->rect,
                         static_cast<int>(option->state), palette.currentColorGroup(),
                         palette.color(QPalette::Button), palette.color(QPalette::Text),
                         palette.color(QPalette::Window)});
        // Kept apart from drawn, so Drawn equality ignores palette identity while tests can still
        // compare that identity.
        paletteKeys.push_back(palette.cacheKey());
    }
};

using WidgetMaker = std::function<QWidget*()>;

std::unique_ptr<QWidget> MakeColoured(const WidgetMaker& make, QColor button, bool enabled)
{
    std::unique_ptr<QWidget> widget(make());
    // Built afresh for each widget, as a screen builds its palettes on every opening.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Button, button);
    palette.setColor(QPalette::Text, Qt::darkGreen);
    // Each widget gets its own modified palette, so its cache key differs from that of any other
    // widget made here, as the first test checks before using the shared style.
    widget->setPalette(palette);
    widget->setEnabled(enabled);
    // The floor of 120 by 24 keeps the grab non-empty for widgets with a small size hint.
    widget->resize(widget->sizeHint().expandedTo(QSize(120, 24)));
    return widget;
}

struct Drawing {
    std::vector<Drawn> drawn;
    QList<qint64> paletteKeys;
    QImage image;
};

// Draws the widget through recorder, or through a shared-palette style over it.
Drawing Draw(QWidget& widget, QStyle& style, RecordingStyle& recorder)
{
    widget.setStyle(&style);
    // Cleared first, so the result holds only what this grab drew.
    recorder.drawn.clear();
    recorder.paletteKeys.clear();
    Drawing drawing;
    drawing.image = widget.grab().toImage();
    drawing.drawn = recorder.drawn;
    drawing.paletteKeys = recorder.paletteKeys;
    // Returns the widget to the application style, so a later Draw of the same widget starts from
    // the same state.
    widget.setStyle(nullptr);
    return drawing;
}

} // namespace

// Lets a std::function serve as a QTest data column type.
Q_DECLARE_METATYPE(WidgetMaker)

class SharedPaletteStyleTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void widgetsAlikeInColourDrawWithOnePaletteAndLookUnchanged_data()
    {
        QTest::addColumn<WidgetMaker>("make");
        QTest::addColumn<bool>("secondEnabled");
        const WidgetMaker trackBar = [] {
            auto* bar = new TrackBar;
            bar->setMaximum(10);
            bar->setValue(4);
            return bar;
        };
        const WidgetMaker toolButton = [] {
            auto* button = new QToolButton;
            button->setText(QStringLiteral("Tool"));
            return button;
        };
        const WidgetMaker pushButton = [] { return new QPushButton(QStringLiteral("Push")); };
        const WidgetMaker lineEdit = [] { return new QLineEdit(QStringLiteral("1.25E+03")); };
        const WidgetMaker radioButton = [] {
            auto* button = new QRadioButton(QStringLiteral("Photon"));
            button->setChecked(true);
            return button;
        };
        // Disabled rows make the second widget draw from the Disabled colour group, which the test
        // checks.
        QTest::newRow("slider") << trackBar << true;
        QTest::newRow("disabled slider") << trackBar << false;
        QTest::newRow("tool button") << toolButton << true;
        QTest::newRow("disabled tool button") << toolButton << false;
        QTest::newRow("push button") << pushButton << true;
        QTest::newRow("line edit") << lineEdit << true;
        QTest::newRow("disabled line edit") << lineEdit << false;
        QTest::newRow("radio button") << radioButton << true;
    }

    // The first widget, enabled, introduces its colours; the second, made the same way,
    // must be drawn with the first one's palette object and look as it does on its own.
    void widgetsAlikeInColourDrawWithOnePaletteAndLookUnchanged()
    {
        QFETCH(WidgetMaker, make);
        QFETCH(bool, secondEnabled);
        // The recorder is passed to the shared style as the style underneath. Direct is a separate
        // recorder with no shared style over it, used for the reference.
        auto* recorder = new RecordingStyle;
        SharedPaletteStyle shared(recorder);
        RecordingStyle direct;
        const auto first = MakeColoured(make, QColor(0xE0, 0xC8, 0x90), true);
        const auto second = MakeColoured(make, QColor(0xE0, 0xC8, 0x90), secondEnabled);
        // Without the style, the two would name what they draw differently.
        QVERIFY(first->palette().cacheKey() != second->palette().cacheKey());

        // The reference is drawn first, before the shared style has seen either widget.
        const Drawing reference = Draw(*second, direct, direct);
        const Drawing firstShared = Draw(*first, shared, *recorder);
        // Drawn after first, so it should be given the palette that the first widget introduced.
        const Drawing secondShared = Draw(*second, shared, *recorder);

        QVERIFY(!reference.drawn.empty());
        QVERIFY(secondShared.drawn == reference.drawn);
        QCOMPARE(secondShared.image, reference.image);
        QCOMPARE(secondShared.drawn.front().group == QPalette::Disabled, !secondEnabled);
        // Every recorded call of the second widget must carry the first widget's first key; three
        // calls, for example, give a list of three copies of that key.
        const QList<qint64> firstKey(secondShared.paletteKeys.size(),
                                     firstShared.paletteKeys.front());
        QCOMPARE(secondShared.paletteKeys, firstKey);
    }

    void widgetsOfOtherColoursKeepTheirOwn()
    {
        auto* recorder = new RecordingStyle;
        SharedPaletteStyle shared(recorder);
        const WidgetMaker make = [] { return new QPushButton(QStringLiteral("Push")); };
        const auto sand = MakeColoured(make, QColor(0xE0, 0xC8, 0x90), true);
        const auto sky = MakeColoured(make, QColor(0x90, 0xC8, 0xE0), true);
        const auto sandAgain = MakeColoured(make, QColor(0xE0, 0xC8, 0x90), true);

        const Drawing sandDrawing = Draw(*sand, shared, *recorder);
        const Drawing skyDrawing = Draw(*sky, shared, *recorder);
        const Drawing sandAgainDrawing = Draw(*sandAgain, shared, *recorder);

        // Distinct colours keep distinct palette keys, and each widget draws with its own button
        // colour.
        QVERIFY(skyDrawing.paletteKeys.front() != sandDrawing.paletteKeys.front());
        QCOMPARE(skyDrawing.drawn.front().button, QColor(0x90, 0xC8, 0xE0));
        QCOMPARE(sandDrawing.drawn.front().button, QColor(0xE0, 0xC8, 0x90));
        // Another colour in between does not make the first colours forgotten.
        QCOMPARE(sandAgainDrawing.paletteKeys, sandDrawing.paletteKeys);
    }

    void rememberedColoursAreBounded()
    {
        auto* recorder = new RecordingStyle;
        SharedPaletteStyle shared(recorder);
        const WidgetMaker make = [] { return new QPushButton(QStringLiteral("Push")); };
        // Steps the hue by 7 degrees per index, so neighbouring indices differ in colour.
        const auto colour = [](int i) { return QColor::fromHsv(i * 7, 160, 220); };
        const auto keyOf = [&](int i) {
            const auto widget = MakeColoured(make, colour(i), true);
            // The widget is destroyed after this draw, so a matching key later can only come from
            // a palette the shared style keeps.
            return Draw(*widget, shared, *recorder).paletteKeys.front();
        };
        const int count = static_cast<int>(SharedPaletteStyle::kRememberedPalettes);
        QList<qint64> keys;
        // Draws count + 1 colours, one more than the style remembers, in order from 0 to count.
        for (int i = 0; i <= count; ++i)
            keys << keyOf(i);

        // Colours count and 2 are still kept. Both are drawn again before colour 0, which is the
        // one pushed out.
        QCOMPARE(keyOf(count), keys[count]);
        QCOMPARE(keyOf(2), keys[2]);
        // The first colour is the least recently drawn of count + 1.
        QVERIFY(keyOf(0) != keys[0]);
    }
};

QTEST_MAIN(SharedPaletteStyleTest)
#include "tst_sharedpalettestyle.moc"
