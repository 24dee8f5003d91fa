/*
 * Tests that a view of each simulation screen can become a link and back again. The main window
 * opens good links in a canonical form, refuses bad ones with a message that leaves the screen
 * untouched, and a link copied with Ctrl+L rebuilds the same view in a fresh window. The
 * anonymous-namespace helpers form the shared scaffolding: ShownWindow gives an active window,
 * Snapshot and Figures record a screen as text and images, Settle drains posted work, and Take
 * moves the controls named by Step rows. The final two slots start the built program as a child
 * process to check that a second start hands its link to the one already listening.
 */
#include "app/LinkHandOver.h"
#include "app/MainWindow.h"
#include "figures/FigureActions.h"
#include "screen/SimulationFrame.h"
#include "tests/support/Components.h"
#include "tests/support/ScreenDriving.h"
#include "tests/support/ScreenPixels.h"
#include "widgets/SelectionPoint.h"
#include "widgets/TrackBar.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QXmlStreamReader>
#include <functional>
#include <memory>

namespace
{

// Blocks until the new window is both exposed and active, and aborts the whole run with qFatal
// otherwise. Later focus changes and key clicks depend on an active window. The unique_ptr owns
// the window, so each test's windows are destroyed when the test returns.
std::unique_ptr<MainWindow> ShownWindow()
{
    auto form = std::make_unique<MainWindow>();
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        qFatal("the window did not show");
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get()))
        qFatal("the window did not become active");
    return form;
}

// Everything a user can read or set on a screen, named by the widget that shows it: every
// text, switch, slider and panel, and what each says to a screen reader.
QStringList Snapshot(const SimulationFrame* frame)
{
    QStringList shown;
    for (const QWidget* widget : frame->findChildren<QWidget*>()) {
        // Only widgets with an objectName enter the list. Two snapshots compare equal only if they
        // have the same named children in the same findChildren order.
        if (widget->objectName().isEmpty())
            continue;
        // A hidden chart is named for a screen reader only once it is first shown.
        const bool visible = widget->isVisibleTo(frame);
        // Example: a visible line edit Edit4 with accessible name A, description D and text " v =
        // 0.20 c" gives "Edit4 shown A|D| v = 0.20 c". A hidden one gives "Edit4 " followed by its
        // text.
        QString entry = widget->objectName() + QLatin1Char(' ');
        if (visible)
            entry += QStringLiteral("shown ") + widget->accessibleName() + QLatin1Char('|') +
                     widget->accessibleDescription() + QLatin1Char('|');
        // Only the first matching kind adds its value. Slider values use 17 significant digits, so
        // two doubles that differ in their last bit still compare unequal. Other named widgets
        // contribute only their name and visibility.
        if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
            entry += edit->text();
        else if (const auto* label = qobject_cast<const QLabel*>(widget))
            entry += label->text();
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            entry += button->text() + (button->isChecked() ? QStringLiteral(" on") : QString());
        else if (const auto* slider = qobject_cast<const TrackBar*>(widget))
            entry += QString::number(slider->value(), 'g', 17) +
                     (slider->isEnabled() ? QString() : QStringLiteral(" disabled"));
        else if (const auto* box = qobject_cast<const QGroupBox*>(widget))
            entry += box->title();
        // Entries stay in findChildren order and are never sorted, so the comparison is also a
        // check on widget order.
        shown << entry;
    }
    return shown;
}

// The figures of a screen as shown, drawn as a copy draws them. The Doppler wave picture
// is left out: its crests are where the running time put them, which no link sets.
QList<std::pair<QString, QImage>> Figures(const SimulationFrame* frame)
{
    QList<std::pair<QString, QImage>> figures;
    for (QWidget* widget : frame->findChildren<QWidget*>()) {
        // Widgets that have no FigureActions are skipped, as are figures hidden in the frame.
        FigureActions* actions = FigureActions::Of(widget);
        if (!actions || !widget->isVisibleTo(frame) ||
            widget->objectName() == QLatin1String("wavePicture"))
            continue;
        // Each image is paired with its objectName, so a failed pixel check can name the figure.
        // The lists are compared index by index across windows.
        figures.append({widget->objectName(), actions->Render()});
    }
    return figures;
}

void Settle()
{
    // Charts lay out relabelled axes on posted requests.
    for (int i = 0; i < 5; ++i) {
        // Five rounds of processEvents, each followed by a 20 ms wait, about 100 ms in all. The
        // extra rounds let requests posted while earlier events were handled also run.
        QCoreApplication::processEvents();
        QTest::qWait(20);
    }
}

QString ClipboardText()
{
    // The clipboard may hold no data at all; in that case an empty string is returned instead of
    // dereferencing null.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data ? data->text() : QString();
}

// Opens a link that should be refused and returns what the message says, or "no message".
QString RefusalOf(MainWindow& form, const QString& link)
{
    // The "no message" default makes a missing refusal box show up in the failure text. "opened"
    // is returned when openLink accepts the link.
    QString message = QStringLiteral("no message");
    // The callback is installed before openLink, because the refusal box is modal. Every modal
    // that appears is closed, but only the box named linkRefusedMessage supplies the text, read
    // from the standard QMessageBox label.
    WhenModalShows(&form, [&message](QWidget* modal) {
        if (modal->objectName() == QLatin1String("linkRefusedMessage"))
            message = modal->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
        modal->close();
    });
    if (form.openLink(link))
        return QStringLiteral("opened");
    return message;
}

// A control moved as a user moves it: a slider set, a button clicked, a marker stepped.
struct Step {
    // The objectName looked up inside the screen, with FindComponent.
    const char* name;
    double value = 0; // a slider's value; for a marker, the steps to the right
};

// Dispatches on widget type. A slider gets its value set directly, and a button gets one click,
// which toggles a checkable one. A marker gets int(value) Right-key presses, so {"SP1", 7} is
// seven presses. Any other kind aborts the run.
void Take(const SimulationFrame* frame, const Step& step)
{
    QWidget* widget = FindComponent<QWidget>(frame, step.name);
    if (auto* slider = qobject_cast<TrackBar*>(widget))
        slider->setValue(step.value);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->click();
    else if (auto* marker = qobject_cast<SelectionPoint*>(widget))
        for (int i = 0; i < int(step.value); ++i)
            QTest::keyClick(marker, Qt::Key_Right);
    else
        qFatal("no way to move %s", step.name);
}

using Steps = QList<Step>;

} // namespace

// Registers Steps with the meta-type system so QTest::addColumn<Steps> and QFETCH can carry a step
// list as a data column.
Q_DECLARE_METATYPE(Steps)

class OpenLinksTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before all slots, so a leftover clipboard link cannot pass for one this test
    // copied.
    void initTestCase() { QGuiApplication::clipboard()->clear(); }

    // Runs after every data row. It closes modals one at a time until none remains, so the next
    // row starts without a blocking box.
    void cleanup()
    {
        // A failed check may leave a message box open.
        while (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    }

    // Each row gives a start link and the controls to move from there, applied in order. Every row
    // must change the snapshot. The first step's widget later takes focus for Ctrl+R, so it must
    // be a focusable widget inside the screen.
    void screensMoved_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<Steps>("steps");
        // Lorentz: the first slider goes to −0.45, the marker SP1 steps seven places right, then
        // two toggles and a button are clicked.
        QTest::newRow("Lorentz") << "veltrano:lorentz"
                                 << Steps{{"TrackBar3", -0.45},
                                          {"SP1", 7},
                                          {"showHyperbolaeButton"},
                                          {"showSimultaneityButton"},
                                          {"SpeedButton5"}};
        QTest::newRow("momentum, proton energy")
            << "veltrano:momentum"
            << Steps{{"RadioButton9"}, {"RadioButton3"}, {"TrackBar3", 0.37}, {"SpeedButton9"}};
        QTest::newRow("momentum, photon")
            << "veltrano:momentum" << Steps{{"RadioButton7"}, {"TrackBar1", 732}, {"SpeedButton2"}};
        QTest::newRow("Doppler") << "veltrano:doppler"
                                 << Steps{{"wavelengthSlider", 433},
                                          {"speedSlider", 0.81},
                                          {"transverseButton"},
                                          {"playButton"}};
        QTest::newRow("rotations")
            << "veltrano:rotations"
            << Steps{{"rapiditySlider", -1.27}, {"secondRapiditySlider", 0.66},
                     {"secondFrameCheck"},      {"rotationCheck"},
                     {"showLightConesButton"},  {"eventE", 12}};
        QTest::newRow("worldlines")
            << "veltrano:worldlines"
            << Steps{{"velocitySlider", 0.73}, {"timeSlider", 3.21}, {"showLightConesButton"}};
    }

    // A view moved by hand, copied with Ctrl+L and opened in a fresh window, shows the same
    // readouts and the same figures; Reset then gives the screen as it opens.
    void screensMoved()
    {
        QFETCH(QString, start);
        QFETCH(Steps, steps);
        const auto form = ShownWindow();
        QVERIFY(form->openLink(start));
        SimulationFrame* frame = form->currentSimulation();
        QVERIFY(frame);
        Settle();
        // The baseline is taken after Settle, so the reset at the end is compared with the screen
        // as it first opens.
        const QStringList startShown = Snapshot(frame);
        const auto startFigures = Figures(frame);
        for (const Step& step : steps)
            Take(frame, step);
        Settle();
        // Guards against steps that change nothing, which would let the round trip pass trivially.
        QVERIFY(Snapshot(frame) != startShown);

        // Ctrl+L from the window's toolbar, outside the screen.
        FindComponent<QWidget>(form.get(), "SpeedButton2")->setFocus();
        // The key goes to the current focus widget, as a real key press would, not to the screen.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::ControlModifier);
        // The clipboard must hold the link as plain text and also as exactly one URL whose fully
        // encoded form is the same string. This means frame->link() must already be in encoded
        // form.
        const QString link = ClipboardText();
        QCOMPARE(link, frame->link());
        QVERIFY(link.startsWith(start));
        const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
        QCOMPARE(copied->urls().size(), 1);
        QCOMPARE(copied->urls().constFirst().toString(QUrl::FullyEncoded), link);

        // A separate window shows that the view is carried by the link alone and not by state left
        // in the first window.
        const auto fresh = ShownWindow();
        QVERIFY(fresh->openLink(link));
        Settle();
        QCOMPARE(fresh->currentLink(), link);
        // The full snapshot is compared, including 17-digit slider values, on/off states and
        // accessible texts.
        QCOMPARE(Snapshot(fresh->currentSimulation()), Snapshot(frame));
        const auto figures = Figures(frame);
        const auto freshFigures = Figures(fresh->currentSimulation());
        QCOMPARE(freshFigures.size(), figures.size());
        // The non-empty check keeps the pixel loop from passing vacuously on a screen with no
        // figures.
        QVERIFY(!figures.isEmpty());
        for (int i = 0; i < figures.size(); ++i)
            QVERIFY2(PixelDifferences(freshFigures[i].second, figures[i].second).isEmpty(),
                     qPrintable(figures[i].first));

        // Ctrl+R with the focus on the screen, in its window.
        form->activateWindow();
        // The fresh window became active when shown, so the first window is brought back before
        // its shortcut is tested.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // Focusing the first step's widget sends Ctrl+R from inside the screen rather than the
        // toolbar.
        FindComponent<QWidget>(frame, steps.constFirst().name)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::ControlModifier);
        Settle();
        // Reset must keep the same frame object rather than open a replacement screen.
        QCOMPARE(form->currentSimulation(), frame);
        QCOMPARE(Snapshot(frame), startShown);
        const auto resetFigures = Figures(frame);
        QCOMPARE(resetFigures.size(), startFigures.size());
        for (int i = 0; i < startFigures.size(); ++i)
            QVERIFY2(PixelDifferences(resetFigures[i].second, startFigures[i].second).isEmpty(),
                     qPrintable(startFigures[i].first));
    }

    // Each row holds the link as written, the canonical link currentLink must return, a readout's
    // objectName and its expected text. An empty readout or text skips the text check.
    void goodLinks_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("shown");
        // A readout of the opened screen, and the text it shows; none for home.
        QTest::addColumn<QString>("readout");
        QTest::addColumn<QString>("text");
        // Readout and text default to empty, so rows such as home need only three arguments.
        const auto row = [](const char* name, const char* link, const char* shown,
                            const char* readout = "", const char* text = "") {
            QTest::newRow(name) << QString::fromUtf8(link) << QString::fromUtf8(shown)
                                << QString::fromUtf8(readout) << QString::fromUtf8(text);
        };
        row("home", "veltrano:home", "veltrano:home");
        row("scheme in capitals", "VELTRANO:lorentz",
            "veltrano:lorentz?v=0.20&P=1.00,-2.00&Q=2.00,-1.00&aids=&matrices=1", "Edit4",
            " v = 0.20 c");
        // Parameters arrive out of order, with %2D, spaces around the comma and a Unicode minus.
        // The shown link puts them in a fixed order, v, P, Q, aids, matrices, with two decimals.
        row("Lorentz, every parameter",
            "veltrano:lorentz?matrices=0&aids=grid,cones&Q=%2D1.5,0.25&P=2.5 , -0.5&v=−0.99",
            "veltrano:lorentz?v=-0.99&P=2.50,-0.50&Q=-1.50,0.25&aids=grid,cones&matrices=0",
            "Edit5", "-0.50");
        row("Lorentz, upper bound", "veltrano:lorentz?v=+0.99",
            "veltrano:lorentz?v=0.99&P=1.00,-2.00&Q=2.00,-1.00&aids=&matrices=1", "Edit21",
            "γ = 7.09");
        // Per the row name, the expected output rounds 0.125 to 0.12 and 0.135 to 0.14 at
        // hundredths.
        row("Lorentz, an event rounded to even hundredths", "veltrano:lorentz?P=0.125,0.135",
            "veltrano:lorentz?v=0.20&P=0.12,0.14&Q=2.00,-1.00&aids=&matrices=1", "Edit6", "0.12");
        row("momentum, photon", "veltrano:momentum?object=photon&f=1&graph=energy",
            "veltrano:momentum?object=photon&graph=energy&f=1&conversions=", "Edit16", "1 THz");
        // TrackBar3 comes with an empty text, so the readout check is skipped for this row; only
        // the canonical link is compared.
        row("momentum, the Sun at rest", "veltrano:momentum?object=sun&v=0",
            "veltrano:momentum?object=sun&graph=momentum&v=0.00&conversions=", "TrackBar3", "");
        // 380.5 shows as 381 and 0.005 as 0.01, the values the sliders can take.
        row("Doppler, rounded to the slider",
            "veltrano:doppler?lambda=380.5&v=0.005&theta=180&play=0",
            "veltrano:doppler?lambda=381&v=0.01&theta=180&play=0", "", "");
        row("rotations", "veltrano:rotations?phi1=-3&phi2=3&E=-1,2&second=1&rotation=0&aids=",
            "veltrano:rotations?phi1=-3.00&phi2=3.00&E=-1.00,2.00&second=1&rotation=0&aids=",
            "eventXText", "2.00");
        row("worldlines, the turnaround seen inbound",
            "veltrano:worldlines?scenario=twins&frame=inbound&t=13.67&D=4&v=0.8",
            "veltrano:worldlines?scenario=twins&frame=inbound&t=13.67&D=4.00&v=0.80&aids=",
            "timeText", "t′ = 13.67 y");
    }

    // A good link opens its screen from any screen, and the screen shows its view.
    void goodLinks()
    {
        QFETCH(QString, link);
        QFETCH(QString, shown);
        QFETCH(QString, readout);
        QFETCH(QString, text);
        // Each link is opened from three start screens: home, a Doppler view with a non-default v,
        // and rotations. The result must not depend on what was shown before.
        for (const char* from :
             {"veltrano:home", "veltrano:doppler?v=0.33", "veltrano:rotations"}) {
            const auto form = ShownWindow();
            QVERIFY(form->openLink(QString::fromLatin1(from)));
            // Over the home screen, the information panel may be open.
            form->showInformation();
            QVERIFY(form->openLink(link));
            QCOMPARE(form->currentLink(), shown);
            // The panel opened by showInformation must be hidden once any good link is opened.
            QVERIFY(FindComponent<QWidget>(form.get(), "Panel2")->isHidden());
            if (shown == QLatin1String("veltrano:home")) {
                // The home screen has no simulation frame, so nothing else can be checked for it.
                QCOMPARE(form->currentSimulation(), nullptr);
                continue;
            }
            if (readout.isEmpty() || text.isEmpty())
                continue;
            // Both sides are trimmed, so the leading space in " v = 0.20 c" does not matter.
            const auto* edit =
                FindComponent<QLineEdit>(form->currentSimulation(), readout.toLatin1().constData());
            QCOMPARE(edit->text().trimmed(), text.trimmed());
        }
    }

    // The problem column is a substring the message must contain, not the full message, so short
    // entries such as "v" or "2" only need to appear somewhere in it.
    void refusedLinks_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("problem");
        const auto row = [](const char* name, const QString& link, const char* problem) {
            QTest::newRow(name) << link << QString::fromUtf8(problem);
        };
        row("no scheme", QStringLiteral("lorentz?v=0.5"), "a link to a view starts with");
        row("unknown screen", QStringLiteral("veltrano:relativity"), "there is no screen");
        row("unknown name", QStringLiteral("veltrano:lorentz?w=0.5"),
            "the Lorentz screen has no parameter “w”");
        row("name twice", QStringLiteral("veltrano:doppler?v=0.1&v=0.2"), "v");
        row("not a number", QStringLiteral("veltrano:doppler?lambda=5e2"), "lambda=5e2");
        row("beyond the range as written", QStringLiteral("veltrano:lorentz?v=0.994"),
            "“v=0.994”: the velocity of S′ lies between −0.99 and 0.99.");
        row("an event outside the diagram", QStringLiteral("veltrano:rotations?E=0,9"), "E=0,9");
        row("a parameter that does not apply",
            QStringLiteral("veltrano:momentum?object=photon&v=0.5"),
            "the photon always moves at c");
        // A valid part followed by 2000 'x' characters, so the link is over 2000 characters long.
        row("too long", QStringLiteral("veltrano:lorentz?v=0.5&") + QString(2000, QLatin1Char('x')),
            "2");
        row("a bad part after good ones", QStringLiteral("veltrano:rotations?phi1=1&second=2"),
            "second=2");
        row("a time outside the frame's range",
            QStringLiteral("veltrano:worldlines?scenario=twins&frame=outbound&t=16.68"),
            "“t=16.68”: the time t′ in the outbound frame lies between 0 and 16.67 y.");
    }

    // A refused link changes nothing, whatever was shown, and the message says why.
    void refusedLinks()
    {
        QFETCH(QString, link);
        QFETCH(QString, problem);
        // Refusals are checked over home, which has no frame, and over two screens already moved
        // away from their defaults.
        for (const char* from : {"veltrano:home", "veltrano:lorentz?v=0.70&aids=cones",
                                 "veltrano:momentum?object=kg&v=0.10"}) {
            const auto form = ShownWindow();
            QVERIFY(form->openLink(QString::fromLatin1(from)));
            const SimulationFrame* frame = form->currentSimulation();
            const QString before = form->currentLink();
            // Home has no frame, so for it only the frame pointer and current link are compared.
            const QStringList shown = frame ? Snapshot(frame) : QStringList();
            const QString message = RefusalOf(*form, link);
            QVERIFY2(message.contains(problem), qPrintable(message));
            // An unchanged frame pointer shows that no new screen replaced the old one, even for a
            // short time.
            QCOMPARE(form->currentSimulation(), frame);
            QCOMPARE(form->currentLink(), before);
            if (frame)
                QCOMPARE(Snapshot(frame), shown);
        }
    }

    // Ctrl+V outside a text field opens the clipboard's link; a clipboard without one, or
    // with a refused one, changes nothing and says so. In a text field Ctrl+V pastes.
    void pasteOpensLinks()
    {
        const auto form = ShownWindow();
        QVERIFY(form->openLink(QStringLiteral("veltrano:lorentz")));
        QWidget* slider = FindComponent<QWidget>(form->currentSimulation(), "TrackBar3");
        slider->setFocus();

        // The trailing newline must not stop the link from opening. The Doppler screen fills in
        // the parameters not given, so currentLink names all four.
        QGuiApplication::clipboard()->setText(QStringLiteral("veltrano:doppler?theta=90\n"));
        QTest::keyClick(slider, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(form->currentLink(),
                 QStringLiteral("veltrano:doppler?lambda=550&v=0.50&theta=90&play=1"));

        const QString before = form->currentLink();
        // One clipboard holds text that is no link; the other holds a Doppler link that is
        // refused. Each must bring up a message and keep the view.
        for (const QString& held :
             {QStringLiteral("shopping list"), QStringLiteral("veltrano:doppler?theta=181")}) {
            QGuiApplication::clipboard()->setText(held);
            QString message;
            // The message is captured by reference and starts empty each round. QTRY_VERIFY polls
            // until the callback fills it after Ctrl+V.
            WhenModalShows(form.get(), [&message](QWidget* modal) {
                message = modal->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
                modal->close();
            });
            // After the first paste the screen is Doppler, so focus goes to one of its controls,
            // angleSlider.
            QWidget* focus = FindComponent<QWidget>(form->currentSimulation(), "angleSlider");
            focus->setFocus();
            // A closed message box leaves no window active on every platform.
            form->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(form.get()));
            QTest::keyClick(focus, Qt::Key_V, Qt::ControlModifier);
            QTRY_VERIFY(!message.isEmpty());
            QVERIFY2(message.contains(held == QLatin1String("shopping list")
                                          ? QStringLiteral("no link")
                                          : QStringLiteral("theta=181")),
                     qPrintable(message));
            QCOMPARE(form->currentLink(), before);
        }

        // A field that takes typing keeps Ctrl+V for its text.
        QGuiApplication::clipboard()->setText(QStringLiteral("veltrano:home"));
        // sourceWavelengthText is a line edit. With the focus there, "veltrano:home" must be
        // pasted as text and must not change the view.
        auto* field = FindComponent<QLineEdit>(form->currentSimulation(), "sourceWavelengthText");
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        field->setFocus();
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(form->currentLink(), before);
    }

    // Every figure's menu offers the screen's Copy Link; a saved image and drawing carry the
    // link to the view they show.
    void figuresCarryTheirView()
    {
        const auto form = ShownWindow();
        const QString link = QStringLiteral(
            "veltrano:rotations?phi1=0.75&phi2=-0.25&E=1.00,0.50&second=1&rotation=1&aids=grid");
        QVERIFY(form->openLink(link));
        QWidget* plot = FindComponent<QWidget>(form->currentSimulation(), "rotationDiagram");
        FigureActions* actions = FigureActions::Of(plot);
        QVERIFY(actions);

        // A keyboard-reason context menu event at (10, 10) builds the figure's menu without a
        // mouse. The menu is then found as a child named figureMenu.
        QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(10, 10),
                                  plot->mapToGlobal(QPoint(10, 10)));
        QCoreApplication::sendEvent(plot, &request);
        auto* menu = plot->findChild<QMenu*>(QStringLiteral("figureMenu"));
        QVERIFY(menu);
        // The menu must contain the screen's own copyLinkAction object.
        QVERIFY(menu->actions().contains(form->currentSimulation()->copyLinkAction()));
        QCOMPARE(form->currentSimulation()->copyLinkAction()->text(),
                 QStringLiteral("Copy Link to This View"));
        menu->close();

        // The temporary folder and both saved files are removed when the test returns.
        QTemporaryDir folder;
        QString failure;
        const QString png = folder.filePath(QStringLiteral("figure.png"));
        QVERIFY2(actions->SaveTo(png, &failure), qPrintable(failure));
        QImageReader reader(png);
        // The link is given in canonical form, so the PNG text entry under kLinkKey must equal it
        // exactly.
        QCOMPARE(reader.text(QLatin1String(FigureActions::kLinkKey)), link);

        const QString svg = folder.filePath(QStringLiteral("figure.svg"));
        QVERIFY2(actions->SaveTo(svg, &failure), qPrintable(failure));
        QFile file(svg);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        QString description;
        // Reads only up to the first desc element. Its text must end with a newline followed by
        // the link, so the link is the description's last line. A parse error is added to the
        // failure text.
        while (!xml.atEnd() && description.isEmpty())
            if (xml.readNext() == QXmlStreamReader::StartElement &&
                xml.name() == QLatin1String("desc"))
                description = xml.readElementText();
        QVERIFY2(description.endsWith(QLatin1Char('\n') + link),
                 qPrintable(description + xml.errorString()));
    }

    // A second start with a link hands it to the window already running, through the real
    // socket, and ends with status 0; the window shows the view. A refused link never
    // reaches it: the second start ends with status 2 and says why.
    void secondStartHandsOver()
    {
        // A private runtime folder with owner-only rights (rwx for the owner only). The hand-over
        // socket is made there, as the next test checks, so it never meets a copy running
        // elsewhere.
        QTemporaryDir runtime;
        QVERIFY(QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner |
                                                          QFileDevice::WriteOwner |
                                                          QFileDevice::ExeOwner));
        // Set before listen, so this process's listener and each child, which inherits the
        // environment, use the same folder.
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        const auto form = ShownWindow();
        LinkHandOver handOver;
        QVERIFY2(handOver.listen(), qPrintable(handOver.problem()));
        // As the program connects them.
        connect(&handOver, &LinkHandOver::linkReceived, form.get(), &MainWindow::openHandedLink);
        // These connections route received links to openHandedLink and refused ones to
        // showHandedRefusal, as the running program does.
        connect(&handOver, &LinkHandOver::linkRefused, form.get(), &MainWindow::showHandedRefusal);

        // The built program must sit beside the test executable.
        const QString program =
            QCoreApplication::applicationDirPath() + QStringLiteral("/veltrano");
        // Each child is owned by a unique_ptr, so QProcess's destructor ends it if a check fails
        // first.
        const auto start = [&program](const QString& link) {
            auto second = std::make_unique<QProcess>();
            second->start(program, {link});
            return second;
        };
        const auto second = start(QStringLiteral("veltrano:lorentz?v=0.45&aids=cones"));
        QTRY_COMPARE_WITH_TIMEOUT(second->state(), QProcess::NotRunning, 30000);
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);
        // The link arrives asynchronously over the socket, so the check polls. The expected value
        // is the canonical form, with P, Q and matrices filled in.
        QTRY_COMPARE(form->currentLink(),
                     QStringLiteral("veltrano:lorentz?v=0.45&P=1.00,-2.00&Q=2.00,-1.00&aids="
                                    "cones&matrices=1"));

        // v=2 lies outside the velocity range. The child must end with status 2, name "v=2" on
        // standard error and leave the window's link as it was.
        const auto refused = start(QStringLiteral("veltrano:lorentz?v=2"));
        QTRY_COMPARE_WITH_TIMEOUT(refused->state(), QProcess::NotRunning, 30000);
        QCOMPARE(refused->exitCode(), 2);
        QVERIFY(
            QString::fromUtf8(refused->readAllStandardError()).contains(QStringLiteral("“v=2”")));
        QCOMPARE(form->currentLink(),
                 QStringLiteral("veltrano:lorentz?v=0.45&P=1.00,-2.00&Q=2.00,-1.00&aids="
                                "cones&matrices=1"));

        // A link that arrives while a dialog is open waits until it is closed.
        QDialog dialog(form.get());
        dialog.setModal(true);
        dialog.show();
        QTRY_VERIFY(QApplication::activeModalWidget() == &dialog);
        // Called directly while the modal dialog is open. After a 300 ms wait a frame must still
        // exist, showing home was not opened yet; closing the dialog lets it through.
        form->openHandedLink(QStringLiteral("veltrano:home"));
        QTest::qWait(300);
        QCOMPARE(form->currentSimulation() != nullptr, true);
        dialog.close();
        QTRY_COMPARE(form->currentLink(), QStringLiteral("veltrano:home"));
        // Unset so later slots do not inherit the temporary folder.
        qunsetenv("XDG_RUNTIME_DIR");
    }

    // The same between two starts of the program itself: the first listens on the real
    // socket, the second hands its link over and ends with status 0 while the first runs on.
    void programHandsOverToProgram()
    {
        QTemporaryDir runtime;
        QVERIFY(QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner |
                                                          QFileDevice::WriteOwner |
                                                          QFileDevice::ExeOwner));
        // The runtime folder is given only to the children's environment; this process's
        // environment is left unchanged.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        const QString program =
            QCoreApplication::applicationDirPath() + QStringLiteral("/veltrano");
        QProcess first;
        first.setProcessEnvironment(environment);
        first.start(program, {QStringLiteral("veltrano:doppler")});
        QVERIFY(first.waitForStarted());
        // The first listens once its socket is in the runtime folder.
        QTRY_VERIFY_WITH_TIMEOUT(!QDir(runtime.path())
                                      .entryList({QStringLiteral("veltrano-links*")}, QDir::System)
                                      .isEmpty(),
                                 30000);
        // The second start comes only after the socket file appears; QDir::System is needed
        // because a socket is neither a file nor a directory to QDir.
        QProcess second;
        second.setProcessEnvironment(environment);
        second.start(program, {QStringLiteral("veltrano:rotations?phi1=1.20&second=1")});
        QVERIFY(second.waitForFinished(30000));
        QCOMPARE(second.exitCode(), 0);
        // The first program must outlive the second, so the hand-over did not end the listener.
        QCOMPARE(first.state(), QProcess::Running);
        // The first program is stopped and waited for, so it does not outlive the test run.
        first.terminate();
        QVERIFY(first.waitForFinished(30000));
    }
};

// Creates the application object that the widgets need and runs every private slot in order. The
// moc include supplies the meta-object for the class declared in this .cpp.
QTEST_MAIN(OpenLinksTest)
#include "tst_openlinks.moc"
