// A bounded storm of random user input over the whole program. After every step it
// checks what a user could see go wrong: more than one screen state, a frame left
// behind, an empty or "NAN" readout, a chart marker that is not a single line, curves
// with missing points, event coordinates, a velocity or a rapidity off their 0.01 grid, a
// composed velocity that reaches c, a wave picture that runs while paused or stands still
// while playing.
#include "app/MainWindow.h"
#include "app/ViewLinks.h"
#include "screen/SimulationFrame.h"
#include "tests/support/DocumentSink.h"
#include "widgets/SelectionPoint.h"
#include "widgets/TrackBar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QChartView>
#include <QClipboard>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <cmath>
#include <memory>

class MonkeyTest : public QObject
{
    Q_OBJECT

private:
    // The storm ends after this many steps, or earlier once it has run this long: a
    // sanitizer build plays a few thousand steps in the time the shipped one plays all of
    // them, and a slow machine must not turn the storm into a time-out. MONKEY_STEPS and
    // MONKEY_SECONDS change either bound.
    static constexpr int kSteps = 20000;
    static constexpr int kSeconds = 240;
    std::unique_ptr<MainWindow> form;
    QRandomGenerator random;
    DocumentSink sink;
    QString lastAction;
    QString linkViolation;

    int Between(int low, int high) { return static_cast<int>(random.bounded(low, high + 1)); }

    QPoint RandomPointIn(const QWidget* widget)
    {
        return QPoint(Between(0, std::max(0, widget->width() - 1)),
                      Between(0, std::max(0, widget->height() - 1)));
    }

    QWindow* Window() const { return form->windowHandle(); }

    // Widgets a user would aim at, so the storm does more than click empty backdrop.
    QList<QWidget*> Targets() const
    {
        QList<QWidget*> targets;
        const auto widgets = form->findChildren<QWidget*>();
        for (QWidget* widget : widgets) {
            const bool aimed = qobject_cast<QAbstractButton*>(widget) ||
                               qobject_cast<QListWidget*>(widget) || widget->inherits("TrackBar") ||
                               widget->inherits("SelectionPoint");
            if (aimed && widget->isVisible() && widget->isEnabled())
                targets << widget;
        }
        return targets;
    }

    QPoint WindowPointFor(QWidget* widget, const QPoint& local) const
    {
        return widget->mapTo(form.get(), local);
    }

    QPoint AimedOrRandomPoint()
    {
        const QList<QWidget*> targets = Targets();
        if (!targets.isEmpty() && random.bounded(2) == 0) {
            QWidget* target = targets.at(Between(0, static_cast<int>(targets.size()) - 1));
            return WindowPointFor(target, target->rect().center());
        }
        return RandomPointIn(form.get());
    }

    void Click()
    {
        const QPoint at = AimedOrRandomPoint();
        // Now and then the right button, which opens a figure's menu; the storm's next
        // clicks and keys land in that menu as a person's would.
        const Qt::MouseButton button = random.bounded(8) == 0 ? Qt::RightButton : Qt::LeftButton;
        lastAction = QStringLiteral("click %1 at %2,%3").arg(int(button)).arg(at.x()).arg(at.y());
        QTest::mouseClick(Window(), button, {}, at);
    }

    void Drag()
    {
        const QPoint from = AimedOrRandomPoint();
        lastAction = QStringLiteral("drag from %1,%2").arg(from.x()).arg(from.y());
        QTest::mousePress(Window(), Qt::LeftButton, {}, from);
        QPoint at = from;
        const int moves = Between(1, 6);
        for (int move = 0; move < moves; ++move) {
            at += QPoint(Between(-120, 120), Between(-120, 120));
            at.setX(std::clamp(at.x(), 0, form->width() - 1));
            at.setY(std::clamp(at.y(), 0, form->height() - 1));
            QTest::mouseMove(Window(), at);
        }
        QTest::mouseRelease(Window(), Qt::LeftButton, {}, at);
    }

    void PressKey()
    {
        static const Qt::Key keys[] = {
            Qt::Key_Left,     Qt::Key_Right, Qt::Key_Up,     Qt::Key_Down, Qt::Key_PageUp,
            Qt::Key_PageDown, Qt::Key_Home,  Qt::Key_End,    Qt::Key_Tab,  Qt::Key_Backtab,
            Qt::Key_Return,   Qt::Key_Space, Qt::Key_Escape, Qt::Key_A,    Qt::Key_5};
        const Qt::Key key = keys[Between(0, std::size(keys) - 1)];
        Qt::KeyboardModifiers modifiers;
        if (random.bounded(6) == 0)
            modifiers |= Qt::ShiftModifier;
        // Copy, save and print on whatever has focus; a dialog they open is dismissed (see
        // DismissDialogs).
        if (random.bounded(20) == 0) {
            static const Qt::Key commands[] = {Qt::Key_C, Qt::Key_S, Qt::Key_P, Qt::Key_L,
                                               Qt::Key_R};
            const Qt::Key command = commands[Between(0, std::size(commands) - 1)];
            lastAction = QStringLiteral("key %1 with Ctrl").arg(command);
            QTest::keyClick(Window(), command, Qt::ControlModifier);
            return;
        }
        if (random.bounded(10) == 0)
            modifiers |= Qt::AltModifier;
        lastAction = QStringLiteral("key %1 modifiers %2").arg(key).arg(int(modifiers));
        QTest::keyClick(Window(), key, modifiers);
    }

    void TurnWheel()
    {
        const QPoint at = AimedOrRandomPoint();
        const int delta = (random.bounded(2) ? 120 : -120) * Between(1, 3);
        lastAction = QStringLiteral("wheel %1 at %2,%3").arg(delta).arg(at.x()).arg(at.y());
        QWheelEvent wheel(QPointF(at), QPointF(form->mapToGlobal(at)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Window(), &wheel);
    }

    void Resize()
    {
        const QSize size(Between(1280, 1920), Between(800, 1200));
        lastAction = QStringLiteral("resize to %1x%2").arg(size.width()).arg(size.height());
        form->resize(size);
    }

    void Navigate()
    {
        auto* menu = form->findChild<QListWidget*>(QStringLiteral("ListBox2"));
        auto* back = form->findChild<QAbstractButton*>(QStringLiteral("SpeedButton2"));
        if (back->isEnabled() && random.bounded(2) == 0) {
            lastAction = QStringLiteral("back");
            QTest::mouseClick(back, Qt::LeftButton);
            return;
        }
        if (!menu->isVisible() || !menu->isEnabled()) {
            lastAction = QStringLiteral("back (menu hidden)");
            if (back->isEnabled())
                QTest::mouseClick(back, Qt::LeftButton);
            return;
        }
        const int row = Between(0, menu->count() - 1);
        lastAction = QStringLiteral("menu row %1").arg(row);
        QTest::mouseClick(menu->viewport(), Qt::LeftButton, {},
                          menu->visualItemRect(menu->item(row)).center());
    }

    void Step()
    {
        const int kind = Between(0, 99);
        if (kind < 35)
            Click();
        else if (kind < 60)
            Drag();
        else if (kind < 82)
            PressKey();
        else if (kind < 92)
            TurnWheel();
        else if (kind < 95)
            Resize();
        else if (kind < 98)
            Navigate();
        else
            PasteLink();
    }

    // A link as someone might paste one: the view shown or a screen's start, with a few
    // characters taken out, put in or changed; now and then plain text.
    QString RandomLink()
    {
        static const char* const starts[] = {"veltrano:home",      "veltrano:lorentz",
                                             "veltrano:momentum",  "veltrano:doppler",
                                             "veltrano:rotations", "veltrano:worldlines"};
        if (random.bounded(10) == 0)
            return QStringLiteral("hello %1").arg(random.generate());
        QString link = random.bounded(2) == 0 ? form->currentLink()
                                              : QString::fromLatin1(starts[Between(0, 5)]);
        static const QString pieces[] = {
            QStringLiteral("&"),          QStringLiteral("="),      QStringLiteral(","),
            QStringLiteral("%"),          QStringLiteral("%2C"),    QStringLiteral("."),
            QStringLiteral("-"),          QStringLiteral("−"),      QStringLiteral("9"),
            QStringLiteral("0"),          QStringLiteral("?v=0.5"), QStringLiteral("&v=1"),
            QStringLiteral("&aids=grid"), QStringLiteral("e5"),     QStringLiteral(" ")};
        const int mutations = Between(0, 3);
        for (int i = 0; i < mutations && !link.isEmpty(); ++i) {
            const int at = Between(0, int(link.size()) - 1);
            switch (Between(0, 2)) {
            case 0:
                link.remove(at, 1);
                break;
            case 1:
                link.insert(at, pieces[Between(0, int(std::size(pieces)) - 1)]);
                break;
            default:
                link[at] = QChar(Between(0x20, 0x7e));
                break;
            }
        }
        return link;
    }

    // Ctrl+V with a link on the clipboard. A good link, opened outside a text field, must
    // show exactly its view; a refused one opens a message that DismissDialogs closes.
    void PasteLink()
    {
        const QString link = RandomLink();
        lastAction = QStringLiteral("paste link %1").arg(link);
        QGuiApplication::clipboard()->setText(link);
        // Ctrl+V reaches the window's shortcut only from outside a text field, with no menu
        // or dialog in the way.
        const bool elsewhere = qobject_cast<QLineEdit*>(QApplication::focusWidget()) ||
                               QApplication::activePopupWidget() ||
                               QApplication::activeModalWidget() ||
                               QApplication::activeWindow() != form.get();
        QTest::keyClick(Window(), Qt::Key_V, Qt::ControlModifier);
        const viewlink::Reading pasted = viewlink::ReadLink(link.toStdString());
        if (!pasted.view || elsewhere)
            return;
        const viewlink::Reading shown = viewlink::ReadLink(form->currentLink().toStdString());
        if (!shown.view || !(*shown.view == *pasted.view))
            linkViolation = QStringLiteral("the pasted link shows %1").arg(form->currentLink());
    }

    // Returns an empty string when everything a user can see is sound, else what is not.
    QString Violation() const
    {
        if (!linkViolation.isEmpty())
            return linkViolation;
        const auto frames = form->findChildren<SimulationFrame*>();
        if (frames.size() > 1)
            return QStringLiteral("%1 frames alive").arg(frames.size());
        auto* home = form->findChild<QWidget*>(QStringLiteral("Panel1"));
        auto* host = form->findChild<QWidget*>(QStringLiteral("Panel3"));
        auto* information = form->findChild<QWidget*>(QStringLiteral("Panel2"));
        const bool onHome = home->isVisible() && host->isHidden() && frames.isEmpty() &&
                            form->currentSimulation() == nullptr;
        const bool inSimulation = home->isHidden() && host->isVisible() && frames.size() == 1 &&
                                  form->currentSimulation() == frames.first() &&
                                  information->isHidden();
        if (onHome == inSimulation)
            return QStringLiteral("not exactly one screen state");
        if (inSimulation)
            return FrameViolation(frames.first());
        return {};
    }

    static bool OnHundredthsGrid(double value)
    {
        return std::abs(value * 100.0 - std::round(value * 100.0)) < 1e-6;
    }

    // The first number of a readout such as "  v = 0.20 c" or "-0.35".
    static bool LeadingNumber(const QString& text, double* value)
    {
        static const QRegularExpression number(QStringLiteral("-?\\d+(\\.\\d+)?"));
        const QRegularExpressionMatch match = number.match(text);
        bool ok = false;
        if (match.hasMatch())
            *value = match.captured().toDouble(&ok);
        return ok;
    }

    static QString FrameViolation(SimulationFrame* frame)
    {
        QStringList shown;
        for (QLineEdit* edit : frame->findChildren<QLineEdit*>()) {
            // A field holding what the user typed, pending or refused, shows the user's
            // text rather than a readout.
            if (edit->isModified())
                continue;
            if (edit->text().isEmpty())
                return QStringLiteral("empty readout %1").arg(edit->objectName());
            shown << edit->text();
        }
        for (QLabel* label : frame->findChildren<QLabel*>())
            shown << label->text();
        for (QGroupBox* box : frame->findChildren<QGroupBox*>())
            shown << box->title();
        for (QTableWidget* grid : frame->findChildren<QTableWidget*>())
            for (int row = 0; row < grid->rowCount(); ++row)
                for (int column = 0; column < grid->columnCount(); ++column)
                    if (grid->item(row, column))
                        shown << grid->item(row, column)->text();
        for (const QString& text : shown)
            if (text.contains(QLatin1String("NAN"), Qt::CaseInsensitive))
                return QStringLiteral("NAN on screen: %1").arg(text);

        if (frame->objectName() == QLatin1String("FrameLorentztransformations"))
            return LorentzViolation(frame);
        if (frame->objectName() == QLatin1String("FrameDopplerEffects"))
            return DopplerViolation(frame);
        if (frame->objectName() == QLatin1String("FrameHyperbolicRotations"))
            return RotationsViolation(frame);
        if (frame->objectName() == QLatin1String("FrameWorldlines"))
            return WorldlinesViolation(frame);
        return MomentumViolation(frame);
    }

    // Where an event's marker says it stands, "ct = 1.00, x = -2.00 in S; ...", on the grid
    // even while its fields hold typing.
    static QString MarkerViolation(SimulationFrame* frame, const char* name)
    {
        static const QRegularExpression inS(
            QStringLiteral("^ct = (-?\\d+\\.\\d+), x = (-?\\d+\\.\\d+) in S;"));
        auto* marker = frame->findChild<SelectionPoint*>(QLatin1String(name));
        const QString said = marker ? marker->description() : QString();
        const QRegularExpressionMatch match = inS.match(said);
        if (!match.hasMatch() || !OnHundredthsGrid(match.captured(1).toDouble()) ||
            !OnHundredthsGrid(match.captured(2).toDouble()))
            return QStringLiteral("event %1 off the grid: %2").arg(QLatin1String(name), said);
        return {};
    }

    static QString EventFieldViolation(SimulationFrame* frame, const char* name)
    {
        auto* edit = frame->findChild<QLineEdit*>(QLatin1String(name));
        double value = 0;
        if (edit && edit->isModified())
            return {};
        if (!edit || !LeadingNumber(edit->text(), &value) || !OnHundredthsGrid(value))
            return QStringLiteral("event coordinate %1 off the grid: %2")
                .arg(QLatin1String(name), edit ? edit->text() : QString());
        return {};
    }

    static QString LorentzViolation(SimulationFrame* frame)
    {
        for (const char* name : {"Edit6", "Edit5", "Edit36", "Edit35"})
            if (const QString violation = EventFieldViolation(frame, name); !violation.isEmpty())
                return violation;
        for (const char* name : {"SP1", "SP3"})
            if (const QString violation = MarkerViolation(frame, name); !violation.isEmpty())
                return violation;
        auto* velocity = frame->findChild<QLineEdit*>(QStringLiteral("Edit4"));
        double beta = 0;
        // A readout holding typing shows the user's text, not the velocity.
        if (velocity && velocity->isModified())
            return {};
        if (!velocity || !LeadingNumber(velocity->text(), &beta) || !OnHundredthsGrid(beta) ||
            beta < -0.99 - 1e-9 || beta > 0.99 + 1e-9)
            return QStringLiteral("velocity off its grid: %1")
                .arg(velocity ? velocity->text() : QString());
        return {};
    }

    static QString DopplerViolation(SimulationFrame* frame)
    {
        auto* view = frame->findChild<QChartView*>(QStringLiteral("dopplerChart"));
        if (!view)
            return QStringLiteral("dopplerChart missing");
        for (QAbstractSeries* series : view->chart()->series()) {
            auto* line = qobject_cast<QLineSeries*>(series);
            const qsizetype expected =
                line && line->objectName() == QLatin1String("selectedSpeedMarker") ? 2 : 991;
            if (!line || line->count() != expected)
                return QStringLiteral("%1 has %2 points, not %3")
                    .arg(series->objectName())
                    .arg(line ? line->count() : -1)
                    .arg(expected);
        }
        auto* speed = frame->findChild<QLineEdit*>(QStringLiteral("speedText"));
        double beta = 0;
        // A readout holding typing shows the user's text, not the speed.
        const bool typing = speed && speed->isModified();
        if (!speed || (!typing && (!LeadingNumber(speed->text().mid(4), &beta) ||
                                   !OnHundredthsGrid(beta) || beta < 0.0 || beta > 0.99 + 1e-9)))
            return QStringLiteral("speed off its grid: %1").arg(speed ? speed->text() : QString());
        auto* play = frame->findChild<QAbstractButton*>(QStringLiteral("playButton"));
        auto* picture = frame->findChild<QWidget*>(QStringLiteral("wavePicture"));
        if (!play || !picture)
            return QStringLiteral("playButton or wavePicture missing");
        const bool shouldRun = play->isChecked() && picture->isVisible();
        if (picture->property("running").toBool() != shouldRun)
            return QStringLiteral("wave picture running %1 with play %2")
                .arg(picture->property("running").toBool())
                .arg(play->isChecked());
        return {};
    }

    // The number after the last "= " of a readout such as "φ₁ + φ₂ = -0.50".
    static bool LastNumber(const QString& text, double* value)
    {
        static const QRegularExpression number(QStringLiteral("-?\\d+(\\.\\d+)?$"));
        const QRegularExpressionMatch match = number.match(text);
        bool ok = false;
        if (match.hasMatch())
            *value = match.captured().toDouble(&ok);
        return ok;
    }

    static QString RotationsViolation(SimulationFrame* frame)
    {
        for (const char* name : {"eventCtText", "eventXText"})
            if (const QString violation = EventFieldViolation(frame, name); !violation.isEmpty())
                return violation;
        if (const QString violation = MarkerViolation(frame, "eventE"); !violation.isEmpty())
            return violation;
        for (const char* name : {"rapidityText", "secondRapidityText"}) {
            auto* edit = frame->findChild<QLineEdit*>(QLatin1String(name));
            double phi = 0;
            if (edit && edit->isModified()) // the user's text, not the rapidity
                continue;
            if (!edit || !LastNumber(edit->text(), &phi) || !OnHundredthsGrid(phi) ||
                phi < -3 - 1e-9 || phi > 3 + 1e-9)
                return QStringLiteral("rapidity off its grid: %1")
                    .arg(edit ? edit->text() : QString());
        }
        // However the boosts are combined, the composed velocity stays below c.
        auto* composed = frame->findChild<QLineEdit*>(QStringLiteral("compositionText"));
        double beta = 0;
        if (!composed || !LastNumber(composed->text(), &beta) || std::abs(beta) >= 1)
            return QStringLiteral("composed velocity not below c: %1")
                .arg(composed ? composed->text() : QString());
        return {};
    }

    // "Now" stays on its slider's hundredths within the frame's range, its field says where
    // it is (unless typing waits there), and the table has a row for each object the
    // diagram names.
    static QString WorldlinesViolation(SimulationFrame* frame)
    {
        auto* slider = frame->findChild<TrackBar*>(QStringLiteral("timeSlider"));
        auto* field = frame->findChild<QLineEdit*>(QStringLiteral("timeText"));
        auto* table = frame->findChild<QTableWidget*>(QStringLiteral("objectTable"));
        auto* play = frame->findChild<QAbstractButton*>(QStringLiteral("playButton"));
        if (!slider || !field || !table || !play)
            return QStringLiteral("worldlines screen incomplete");
        const double now = slider->value();
        if (!OnHundredthsGrid(now) || now < slider->minimum() - 1e-9 ||
            now > slider->maximum() + 1e-9)
            return QStringLiteral("now off its range: %1 in %2 … %3")
                .arg(now)
                .arg(slider->minimum())
                .arg(slider->maximum());
        double shown = 0;
        if (!field->isModified() &&
            (!LastNumber(field->text().chopped(2), &shown) || std::abs(shown - now) > 1e-9))
            return QStringLiteral("time field %1 with now at %2").arg(field->text()).arg(now);
        if (table->rowCount() < 2 || table->rowCount() > 3)
            return QStringLiteral("%1 objects in the table").arg(table->rowCount());
        for (int row = 0; row < table->rowCount(); ++row)
            if (!table->item(row, 0) || table->item(row, 0)->text().isEmpty())
                return QStringLiteral("table row %1 names no object").arg(row);
        if (play->text() != QLatin1String("Play") && play->text() != QLatin1String("Pause"))
            return QStringLiteral("play button reads %1").arg(play->text());
        return {};
    }

    static QString MomentumViolation(SimulationFrame* frame)
    {
        QChartView* visible = nullptr;
        int visibleCount = 0;
        for (int number = 1; number <= 7; ++number) {
            auto* view = frame->findChild<QChartView*>(QStringLiteral("Chart%1").arg(number));
            if (!view)
                return QStringLiteral("Chart%1 missing").arg(number);
            if (!view->isHidden()) {
                visible = view;
                ++visibleCount;
            }
        }
        if (visibleCount != 1)
            return QStringLiteral("%1 charts visible").arg(visibleCount);
        for (QAbstractSeries* series : visible->chart()->series()) {
            auto* line = qobject_cast<QLineSeries*>(series);
            if (!line)
                continue;
            const QString name = line->objectName();
            qsizetype expected = 10001;
            if (name.startsWith(QLatin1String("SeriesGekozenWaarde")))
                expected = 2;
            else if (name == QLatin1String("SeriesFoton"))
                expected = 1000;
            if (line->count() != expected)
                return QStringLiteral("%1 has %2 points, not %3")
                    .arg(name)
                    .arg(line->count())
                    .arg(expected);
        }
        return {};
    }

    // A dialog the storm opened (saving or printing a figure, a warning) runs its own event
    // loop until closed: it is dismissed with Escape, as a person leaving it would.
    static void DismissDialogs()
    {
        if (QWidget* dialog = QApplication::activeModalWidget())
            QTest::keyClick(dialog, Qt::Key_Escape);
    }

    // On a desktop, the window manager gives the window back its activation when a dialog or
    // menu over it closes; the offscreen platform leaves no window active, and keys would go
    // to whatever had focus before, hidden or not. The storm does what the desktop would.
    void Reactivate()
    {
        if (!QApplication::activeModalWidget() && !QApplication::activePopupWidget() &&
            !form->isActiveWindow())
            form->activateWindow();
    }

private Q_SLOTS:

    void stormKeepsEveryInvariant()
    {
        // The save dialogs the storm opens keep the folders they showed in the user's
        // settings and open in the user's folders: here a scratch folder stands for both.
        QTemporaryDir home;
        QVERIFY(home.isValid());
        qputenv("HOME", home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")).toLocal8Bit());

        // A fixed seed repeats a failure exactly; MONKEY_SEED explores other storms.
        bool given = false;
        const quint32 seed = qEnvironmentVariableIntValue("MONKEY_SEED", &given);
        const quint32 used = given ? seed : 20261216u;
        random.seed(used);
        qInfo("monkey seed %u (set MONKEY_SEED to repeat or vary)", used);

        const int steps = qEnvironmentVariableIsSet("MONKEY_STEPS")
                              ? qEnvironmentVariableIntValue("MONKEY_STEPS")
                              : kSteps;
        const int seconds = qEnvironmentVariableIsSet("MONKEY_SECONDS")
                                ? qEnvironmentVariableIntValue("MONKEY_SECONDS")
                                : kSeconds;
        QVERIFY2(steps > 0 && seconds > 0, "MONKEY_STEPS and MONKEY_SECONDS must be positive");

        form = std::make_unique<MainWindow>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));

        QTimer dismisser;
        connect(&dismisser, &QTimer::timeout, this, &MonkeyTest::DismissDialogs);
        dismisser.start(50);

        QElapsedTimer clock;
        clock.start();
        int step = 0;
        // Which screens the storm reached, said at the end so a reader sees that every
        // available one was in it.
        QSet<QString> visited;
        for (; step < steps && clock.elapsed() < seconds * 1000LL; ++step) {
            Step();
            Reactivate();
            if (const SimulationFrame* frame = form->currentSimulation())
                visited.insert(frame->objectName());
            const QString violation = Violation();
            if (!violation.isEmpty())
                QFAIL(qPrintable(QStringLiteral("seed %1, step %2 (%3): %4")
                                     .arg(used)
                                     .arg(step)
                                     .arg(lastAction, violation)));
        }
        qInfo("monkey played %d of %d steps in %.1f s", step, steps, clock.elapsed() / 1000.0);
        QStringList screens(visited.begin(), visited.end());
        screens.sort();
        qInfo("screens visited: %s", qPrintable(screens.join(QStringLiteral(", "))));
        // Let deferred deletions and pending paints run before the window goes.
        QApplication::processEvents();
        form.reset();
        QVERIFY(QApplication::topLevelWidgets().size() <= 1);
    }
};

QTEST_MAIN(MonkeyTest)
#include "tst_monkey.moc"
