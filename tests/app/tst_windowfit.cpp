// The program's window under a real window manager: started as the program starts it, with
// the program's --zoom, on an X server of a school's screen size with openbox managing it.
// tests/app/window_manager.py runs it there, once per screen size and zoom; it is no test
// of its own.
#include "app/MainWindow.h"
#include "app/Zoom.h"
#include "app/ZoomStart.h"
#include "app/ZoomedWindow.h"
#include "screen/SimulationFrame.h"
#include "tests/support/Components.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QGraphicsProxyWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace
{

// What a user reads or works: the widgets that must stand clear of each other. Containers,
// pictures and the markers and lines drawn on a diagram are not among them.
bool IsControlOrReadout(const QWidget* widget)
{
    return qobject_cast<const QAbstractButton*>(widget) ||
           qobject_cast<const QAbstractSlider*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QComboBox*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
           qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractItemView*>(widget) ||
           widget->inherits("TrackBar") || widget->inherits("ColourSwatch");
}

// A button a screen places above its top edge is clipped away and shown by a stand-in.
bool ShownByStandIn(const QWidget* widget)
{
    const auto* button = qobject_cast<const QToolButton*>(widget);
    if (!button)
        return false;
    for (const QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget())
        if (const auto* frame = qobject_cast<const SimulationFrame*>(parent))
            return frame->StandInFor(button) != nullptr;
    return false;
}

QString Describe(const QWidget* widget, const QRect& rect)
{
    return QStringLiteral("%1 at (%2, %3, %4 x %5)")
        .arg(widget->objectName())
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

// Waits end as soon as what they wait for holds; this long only on a machine far slower
// than it should be.
constexpr int kPatience = 30000;

// How many colours the screen shows in a rectangle of its own pixels.
int ColoursOnScreen(QScreen* screen, const QRect& area)
{
    const QImage image =
        screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return static_cast<int>(colours.size());
}

} // namespace

class WindowFitTest : public QObject
{
    Q_OBJECT

public:
    explicit WindowFitTest(const Zoom::Choice& choice) : choice_(choice) {}

private:
    Zoom::Choice choice_;
    ZoomStart::Window shown_;

    QWidget* TopWindow() const { return shown_.window.get(); }
    ZoomedWindow* Zoomed() const { return qobject_cast<ZoomedWindow*>(TopWindow()); }
    MainWindow* Form() const { return shown_.form; }

    // Where a rectangle of one of the form's widgets shows in the window, in its pixels.
    QRect InWindow(const QWidget* widget, const QRect& rect) const
    {
        if (ZoomedWindow* zoomed = Zoomed())
            return zoomed->mapFromContent(widget, rect);
        return QRect(widget->mapTo(Form(), rect.topLeft()), rect.size());
    }

    // A click as the window system delivers it, on the middle of a widget's rectangle.
    void Click(const QWidget* widget, const QRect& rect, Qt::MouseButton button)
    {
        QTest::mouseClick(TopWindow()->windowHandle(), button, {}, InWindow(widget, rect).center());
    }

    void GoHome()
    {
        auto* information = FindComponent<QWidget>(Form(), "Panel2");
        if (information->isVisible()) {
            auto* close = FindComponent<QWidget>(Form(), "SpeedButton3");
            Click(close, close->rect(), Qt::LeftButton);
            QTRY_VERIFY(information->isHidden());
        }
        if (!Form()->currentSimulation())
            return;
        auto* back =
            FindComponent<QWidget>(FindComponent<QWidget>(Form(), "ToolBar1"), "SpeedButton2");
        Click(back, back->rect(), Qt::LeftButton);
        QTRY_VERIFY(!Form()->currentSimulation());
    }

    void OpenScreen(const QString& screen)
    {
        GoHome();
        const QStringList rows = {QStringLiteral("lorentz"), QStringLiteral("momentum"),
                                  QStringLiteral("doppler"), QStringLiteral("rotations"),
                                  QStringLiteral("worldlines")};
        const bool conversions = screen == QLatin1String("momentum, conversions shown");
        if (screen == QLatin1String("information")) {
            auto* button = FindComponent<QWidget>(Form(), "SpeedButton1");
            Click(button, button->rect(), Qt::LeftButton);
            QTRY_VERIFY(FindComponent<QWidget>(Form(), "Panel2")->isVisible());
        } else if (rows.contains(screen) || conversions) {
            auto* menu = FindComponent<QListWidget>(Form(), "ListBox2");
            const int row = conversions ? 2 : static_cast<int>(rows.indexOf(screen)) + 1;
            Click(menu->viewport(), menu->visualItemRect(menu->item(row)), Qt::LeftButton);
            QTRY_VERIFY(Form()->currentSimulation());
        }
        if (conversions) {
            // Both unit-conversion panels, which open over the foot of the control column.
            for (const char* name : {"SpeedButton2", "SpeedButton9"}) {
                auto* toggle = FindComponent<QWidget>(Form()->currentSimulation(), name);
                Click(toggle, toggle->rect(), Qt::LeftButton);
            }
            QTRY_VERIFY(FindComponent<QWidget>(Form(), "GroupBox4")->isVisible());
            QTRY_VERIFY(FindComponent<QWidget>(Form(), "GroupBox2")->isVisible());
        }
        // Charts lay themselves out as the events of their first showing arrive.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

private Q_SLOTS:
    void initTestCase()
    {
        shown_ = ZoomStart::Show(choice_);
        QVERIFY(QTest::qWaitForWindowExposed(TopWindow()));
        // The window manager has framed the window once the frame reaches past it.
        QTRY_VERIFY_WITH_TIMEOUT(TopWindow()->frameGeometry() != TopWindow()->geometry(),
                                 kPatience);
    }

    void cleanupTestCase() { shown_.window.reset(); }

    // The window in its frame lies inside the screen's free area, and is as large as the
    // zoom in force makes the design.
    void windowInsideScreen()
    {
        const QRect frame = TopWindow()->frameGeometry();
        const QRect available = TopWindow()->screen()->availableGeometry();
        QVERIFY2(available.contains(frame),
                 qPrintable(QStringLiteral("frame (%1, %2, %3 x %4) on a free area of %5 x %6")
                                .arg(frame.x())
                                .arg(frame.y())
                                .arg(frame.width())
                                .arg(frame.height())
                                .arg(available.width())
                                .arg(available.height())));
        const double scale = choice_.viewScale();
        QCOMPARE(TopWindow()->width(), int(std::ceil(Zoom::kDesignSize.width() * scale - 1e-9)));
        QCOMPARE(TopWindow()->height(), int(std::ceil(Zoom::kDesignSize.height() * scale - 1e-9)));
    }

    // On each screen every named widget shows whole inside the window, none is cut by what
    // holds it, and no two controls or readouts lie on each other.
    void everyScreenFits_data()
    {
        QTest::addColumn<QString>("screen");
        for (const char* screen :
             {"home", "information", "lorentz", "momentum", "momentum, conversions shown",
              "doppler", "rotations", "worldlines"})
            QTest::newRow(screen) << QString::fromLatin1(screen);
    }

    void everyScreenFits()
    {
        QFETCH(QString, screen);
        OpenScreen(screen);
        if (screen == QLatin1String("home"))
            GoHome();
        const QRect window = TopWindow()->rect();
        QList<QWidget*> named;
        for (QWidget* widget : Form()->findChildren<QWidget*>()) {
            const QString name = widget->objectName();
            if (widget->isVisible() && !name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
                named.append(widget);
        }
        QVERIFY(named.size() > 5);

        struct Placed {
            QWidget* widget;
            QRect shown; // in the form's units, as far as its ancestors let it show
        };
        std::vector<Placed> controls;
        for (QWidget* widget : named) {
            const QRect whole(widget->mapTo(Form(), QPoint()), widget->size());
            QRect shown = whole;
            for (const QWidget* holder = widget->parentWidget(); holder && holder != Form();
                 holder = holder->parentWidget())
                shown &= QRect(holder->mapTo(Form(), QPoint()), holder->size());
            const QRect inWindow = InWindow(widget, widget->rect());
            QVERIFY2(window.contains(inWindow), qPrintable(Describe(widget, inWindow)));
            if (!IsControlOrReadout(widget) || ShownByStandIn(widget))
                continue;
            QVERIFY2(shown == whole, qPrintable(QStringLiteral("cut: ") + Describe(widget, shown)));
            controls.push_back({widget, shown});
        }
        // The information panel's fixed layout lays its link buttons over the edge of its
        // text, and its close button over the foot of the last; there it is only checked
        // that everything shows, whole.
        if (screen == QLatin1String("information"))
            return;
        for (std::size_t i = 0; i < controls.size(); ++i)
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                const Placed& one = controls[i];
                const Placed& other = controls[j];
                if (one.widget->isAncestorOf(other.widget) ||
                    other.widget->isAncestorOf(one.widget))
                    continue;
                QVERIFY2(!one.shown.intersects(other.shown),
                         qPrintable(Describe(one.widget, one.shown) + QStringLiteral(" and ") +
                                    Describe(other.widget, other.shown)));
            }
    }

    // The figure's menu opens at the pointer and its save dialog opens as a window of its
    // own, on the screen whole and drawn, above the program's window.
    void saveDialogIsAWindow()
    {
        OpenScreen(QStringLiteral("lorentz"));
        auto* diagram = FindComponent<QWidget>(Form(), "PlotGrid1");
        const QPoint pointer = InWindow(diagram, diagram->rect()).center();
        Click(diagram, diagram->rect(), Qt::RightButton);
        QMenu* menu = nullptr;
        QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
        QVERIFY(menu->isWindow());
        QVERIFY(!menu->graphicsProxyWidget());
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        const QPoint atPointer = TopWindow()->windowHandle()->mapToGlobal(pointer);
        QVERIFY2((menu->geometry().topLeft() - atPointer).manhattanLength() <= 2,
                 qPrintable(Describe(menu, menu->geometry())));
        QAction* save = nullptr;
        for (QAction* action : menu->actions())
            if (action->objectName() == QLatin1String("saveImageAction"))
                save = action;
        QVERIFY(save);

        struct Seen {
            bool found = false;
            bool window = false;
            bool embedded = true;
            bool exposed = false;
            bool aboveProgram = false;
            bool drawn = false;
            QRect place;
            QRect available;
            int colours = 0;
        } seen;
        // The dialog runs its own event loop: looked at from inside it, and closed.
        QTimer::singleShot(0, this, [this, &seen] {
            QWidget* dialog = nullptr;
            seen.found = QTest::qWaitFor(
                [&dialog] {
                    dialog = QApplication::activeModalWidget();
                    return dialog && dialog->objectName() == QLatin1String("saveImageDialog");
                },
                kPatience);
            if (!seen.found)
                return;
            seen.window = dialog->isWindow();
            seen.embedded = dialog->graphicsProxyWidget() != nullptr;
            seen.exposed = QTest::qWaitForWindowExposed(dialog);
            seen.aboveProgram =
                dialog->windowHandle()->transientParent() == TopWindow()->windowHandle();
            // Its frame is the driver's to check, from the window manager's own record.
            seen.place = dialog->geometry();
            seen.available = dialog->screen()->availableGeometry();
            // Drawn once the screen shows more than its frame's few colours.
            seen.drawn = QTest::qWaitFor(
                [&seen, dialog] {
                    seen.colours = ColoursOnScreen(dialog->screen(), dialog->geometry());
                    return seen.colours > 16;
                },
                kPatience);
            static_cast<QDialog*>(dialog)->reject();
        });
        QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {},
                          menu->actionGeometry(save).center());
        QVERIFY(seen.found);
        QVERIFY(seen.window);
        QVERIFY(!seen.embedded);
        QVERIFY(seen.exposed);
        QVERIFY(seen.aboveProgram);
        QVERIFY2(seen.available.contains(seen.place),
                 qPrintable(QStringLiteral("dialog at (%1, %2, %3 x %4)")
                                .arg(seen.place.x())
                                .arg(seen.place.y())
                                .arg(seen.place.width())
                                .arg(seen.place.height())));
        QVERIFY2(seen.drawn, qPrintable(QStringLiteral("%1 colours").arg(seen.colours)));
    }
};

int main(int argc, char* argv[])
{
    // --zoom as the program takes it; Qt Test gets the other arguments.
    bool missing = false;
    const std::optional<QString> zoomText = Zoom::ZoomArgument(argc, argv, &missing);
    std::optional<int> requested;
    if (zoomText)
        requested = Zoom::ParsePercent(*zoomText, nullptr);
    if (missing || (zoomText && !requested))
        qFatal("--zoom needs a percentage");
    std::vector<char*> arguments;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--zoom") == 0) {
            ++i;
            continue;
        }
        if (std::strncmp(argv[i], "--zoom=", 7) != 0)
            arguments.push_back(argv[i]);
    }
    int count = static_cast<int>(arguments.size());
    ZoomStart zoom(requested, count, arguments.data());
    QApplication application(count, arguments.data());
    WindowFitTest test(zoom.Settle());
    return QTest::qExec(&test, count, arguments.data());
}

#include "tst_windowfit.moc"
