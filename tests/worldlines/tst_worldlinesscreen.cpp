// The clocks, rods and twin paradox screen, opened from the home menu and worked as a user
// works it: the scenario and the frame chosen with the keyboard, values typed into their
// fields, Play pressed; what it shows read off the table, the slider and the diagram's
// labels. The same views are then opened through links, and bad entries are refused.
#define QTEST_QPA_MOUSE_HANDLING

#include "WorkedValues.h"
#include "app/MainWindow.h"
#include "screen/SimulationFrame.h"
#include "tests/support/Components.h"
#include "tests/support/ScreenDriving.h"
#include "tests/support/TypedEntries.h"
#include "widgets/PlotGrid.h"
#include "widgets/ScreenText.h"
#include "widgets/TrackBar.h"
#include "worldlines/WorldlinesLink.h"
#include "worldlines/WorldlinesModel.h"
#include "worldlines/WorldlinesScreen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>

namespace
{

using namespace worldlines;
using workedvalues::Expected;

// Zero-based index into the home menu's list, so it names the sixth row; menuRowOpensScreen checks
// that this row carries the screen's title.
constexpr int kWorldlinesRow = 5;
// Matched both against the menu row's trimmed text and as the tail of the window label "Veltrano -
// Special Relativity - …".
const QString kTitle = QStringLiteral("Time dilation, length contraction and the twin paradox");

// The table's column that holds each readout the worked values name.
int ColumnOf(const QString& readout)
{
    // Position in this list is the table column: the empty first entry stands for column 0, which
    // holds the object's name, so "v" is 1, "γ" 2, "x" 3, "τ" 4 and "length" 5.
    static const QStringList columns = {QString(),           QStringLiteral("v"),
                                        QStringLiteral("γ"), QStringLiteral("x"),
                                        QStringLiteral("τ"), QStringLiteral("length")};
    // A readout name not in the list gives -1 from indexOf; Shown deals with "emitted at" itself
    // before it asks for a column.
    return static_cast<int>(columns.indexOf(readout));
}

QString Hundredths(double value)
{
    // Fixed notation with two decimals, so 9.7 becomes "9.70" and 16.666 becomes "16.67". Every
    // comparison with the worked values' text goes through this.
    return QString::number(value, 'f', 2);
}

} // namespace

// Declared so that QTest::addColumn and QFETCH can carry a vector of Expected as a data column.
Q_DECLARE_METATYPE(std::vector<workedvalues::Expected>)

class WorldlinesScreenTest : public QObject
{
    Q_OBJECT

private:
    // init creates a new window before each test and cleanup destroys it, so no test sees
    // another's screen or settings.
    std::unique_ptr<MainWindow> form;

    // Null while the home menu is shown; menuRowOpensScreen relies on this after Back.
    SimulationFrame* Frame() const { return form->currentSimulation(); }
    const WorldlinesScreen* Screen() const
    {
        // qobject_cast gives null when the current frame is not the worldlines screen, so
        // QVERIFY(Screen()) also proves which screen a link opened.
        return qobject_cast<const WorldlinesScreen*>(Frame());
    }
    template <typename T>
    T* Find(const char* name) const
    {
        // Each lookup starts again from the frame shown now, so a widget found before a link or a
        // scenario change is never reused.
        return FindComponent<T>(Frame(), name);
    }
    QTableWidget* Table() const { return Find<QTableWidget>("objectTable"); }
    TrackBar* TimeSlider() const { return Find<TrackBar>("timeSlider"); }

    void OpenScreen()
    {
        // Opens the screen through the menu row, as a user does; the checks that follow make every
        // test that calls this fail early if another screen opened.
        ClickMenuRow(form.get(), kWorldlinesRow);
        QVERIFY(Frame());
        QCOMPARE(Frame()->objectName(), QStringLiteral("FrameWorldlines"));
    }

    // Steps a combo box to the item that reads `text` with the arrow keys, as a keyboard
    // user does.
    static void ChooseWithKeys(QComboBox* choice, const QString& text)
    {
        // findText gives -1 when no item reads `text`, and the QVERIFY2 that follows reports the
        // missing name.
        const int target = choice->findText(text);
        QVERIFY2(target >= 0, qPrintable(text));
        // Focus goes to the combo box first so the arrow keys below reach it rather than another
        // widget.
        choice->setFocus(Qt::TabFocusReason);
        // Each Down or Up key moves the index by one, so the two loops stop exactly on the target
        // from either side: from index 0 to 2 that is two Down presses and no Up.
        while (choice->currentIndex() < target)
            QTest::keyClick(choice, Qt::Key_Down);
        while (choice->currentIndex() > target)
            QTest::keyClick(choice, Qt::Key_Up);
        // Checks the text as well as the index, so a duplicate or misnamed item shows up here.
        QCOMPARE(choice->currentText(), text);
    }

    void Type(const char* name, const QString& text)
    {
        // Fails the test when TypeInto reports that the text could not be entered into the named
        // field.
        QVERIFY(TypeInto(Find<ReadoutEdit>(name), text));
    }

    // What the screen shows for one worked readout, read where a user reads it: a cell of
    // the table, the time slider, or the label beside a flash on the diagram.
    QString Shown(const Expected& expected) const
    {
        // `object` names a table row by the text in its first column, or is "timeSlider" for the
        // slider; `column` picks the readout within it.
        const QString object = QString::fromUtf8(expected.object);
        const QString column = QString::fromUtf8(expected.column);
        if (object == QLatin1String("timeSlider")) {
            const TrackBar* slider = TimeSlider();
            if (column == QLatin1String("value"))
                return Hundredths(slider->value());
            // Any column other than "value" reads the slider's range, for example "0.00 … 16.67".
            return Hundredths(slider->minimum()) + QStringLiteral(" … ") +
                   Hundredths(slider->maximum());
        }
        const QTableWidget* table = Table();
        for (int row = 0; row < table->rowCount(); ++row) {
            // Finds the row whose first cell is the object's name; the first matching row wins.
            if (table->item(row, 0)->text() != object)
                continue;
            if (column == QLatin1String("emitted at")) {
                // "Front flash: t′ = -1.15 y"
                const QString label =
                    Find<PlotLabel>(QStringLiteral("flashEmission%1").arg(row + 1).toLatin1())
                        ->text();
                // With the label shown above, section from the first " = " gives "-1.15 y", and
                // chopping two characters drops " y", leaving "-1.15".
                return label.section(QStringLiteral(" = "), 1).chopped(2);
            }
            return table->item(row, ColumnOf(column))->text();
        }
        // An object missing from the table gives this text, which never equals a worked value, so
        // it shows up as a mismatch instead of reading a null row.
        return QStringLiteral("(no row %1)").arg(object);
    }

    QStringList Mismatches(const std::vector<Expected>& expected) const
    {
        // Collects every wrong readout rather than stopping at the first, so one failure message
        // lists all of them.
        QStringList mismatches;
        for (const Expected& e : expected) {
            const QString shown = Shown(e);
            // Exact text comparison: "4.0" against "4.00" counts as a mismatch.
            if (shown != QString::fromUtf8(e.text))
                mismatches << QStringLiteral("%1 %2: shows \"%3\", expected \"%4\"")
                                  .arg(QString::fromUtf8(e.object), QString::fromUtf8(e.column),
                                       shown, QString::fromUtf8(e.text));
        }
        return mismatches;
    }

    static QString ScenarioName(const char* linkValue)
    {
        // Turns a link's scenario value into the name the scenario combo box shows, so the
        // keyboard tests pick the same scenario the link would.
        return QString::fromStdString(InfoOf(workedvalues::ScenarioNamed(linkValue)).name);
    }
    static QString FrameName(const char* linkValue)
    {
        return QString::fromStdString(InfoOf(workedvalues::FrameNamed(linkValue)).name);
    }

    // Opens a link that should be refused; what the message says, or "opened".
    QString RefusalOf(const QString& link)
    {
        // Stays "no message" when no dialog named linkRefusedMessage appears during the call.
        QString message = QStringLiteral("no message");
        // Set up before openLink so it is in place for any modal that shows while the link is
        // handled; every modal is closed so the call can return.
        WhenModalShows(form.get(), [&message](QWidget* modal) {
            if (modal->objectName() == QLatin1String("linkRefusedMessage"))
                message = modal->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
            modal->close();
        });
        // A link that opens gives "opened", which contains none of the expected problems, so
        // refusedLinks then fails.
        if (form->openLink(link))
            return QStringLiteral("opened");
        return message;
    }

private Q_SLOTS:
    void init()
    {
        // Each test starts from a newly shown window on its home menu.
        QVERIFY(ShowNewWindow(form));
        form->activateWindow();
        // Waits for activation so that key clicks and focus changes in the tests reach this
        // window.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    void cleanup()
    {
        // Closes modals one at a time until none is active, since closing one may leave another on
        // top; then the window is destroyed.
        while (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
        form.reset();
    }

    // The sixth row of the menu names the screen, opens it by click and by Enter, and Back
    // returns home; the window's title names it as the other screens' titles do.
    void menuRowOpensScreen()
    {
        auto* menu = FindComponent<QListWidget>(form.get(), "ListBox2");
        QCOMPARE(menu->item(kWorldlinesRow)->text().trimmed(), kTitle);
        // The row's colour must equal the row above it, so the screen is not shown greyed out like
        // an unavailable entry.
        QCOMPARE(menu->item(kWorldlinesRow)->foreground().color(),
                 menu->item(kWorldlinesRow - 1)->foreground().color());
        QCOMPARE(menu->item(kWorldlinesRow)->data(Qt::AccessibleDescriptionRole).toString(),
                 QStringLiteral("Available"));
        // The first pass opens by click, the second by Enter; each pass ends with Back, so the
        // second starts again from the home menu.
        for (const bool byKey : {false, true}) {
            if (byKey) {
                menu->setFocus(Qt::TabFocusReason);
                menu->setCurrentRow(kWorldlinesRow);
                QTest::keyClick(menu, Qt::Key_Return);
                QVERIFY(Frame());
                QCOMPARE(Frame()->objectName(), QStringLiteral("FrameWorldlines"));
            } else {
                OpenScreen();
            }
            QCOMPARE(FindComponent<QLabel>(form.get(), "Label1")->text(),
                     QStringLiteral("Veltrano - Special Relativity - ") + kTitle);
            QVERIFY(Screen());
            // A screen opened from the menu must be in its start view: its link equals the one
            // written for StartView().
            QCOMPARE(Frame()->link(), QString::fromStdString(WriteLink(StartView())));
            BackButton(form.get(), Frame())->click();
            // After Back no simulation is current, which means the home menu is shown again.
            QCOMPARE(Frame(), nullptr);
        }
    }

    void workedValues_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("link");
        QTest::addColumn<std::vector<Expected>>("expected");
        // One data row per worked row; the link is built from the same scenario, frame and time,
        // so both worked-value tests check the same views, for example
        // "veltrano:worldlines?scenario=twins&frame=outbound&t=3.00".
        for (const workedvalues::WorkedRow& row : workedvalues::Rows())
            QTest::newRow(row.name)
                << QString::fromUtf8(row.scenario) << QString::fromUtf8(row.frame)
                << QString::fromUtf8(row.now)
                << QStringLiteral("veltrano:worldlines?scenario=%1&frame=%2&t=%3")
                       .arg(QString::fromUtf8(row.scenario), QString::fromUtf8(row.frame),
                            QString::fromUtf8(row.now))
                << row.expected;
    }

    // Every worked value, reached as a user reaches it: the scenario and the frame chosen
    // with the arrow keys, the time typed into its field.
    void workedValues()
    {
        QFETCH(QString, scenario);
        QFETCH(QString, frame);
        QFETCH(QString, now);
        QFETCH(std::vector<Expected>, expected);
        OpenScreen();
        // toLatin1 because the worked-values lookups take a C string.
        ChooseWithKeys(Find<QComboBox>("scenarioChoice"),
                       ScenarioName(scenario.toLatin1().constData()));
        ChooseWithKeys(Find<QComboBox>("frameChoice"), FrameName(frame.toLatin1().constData()));
        Type("timeText", now);
        // Typing the time must move the slider to it; the worked time is already written with two
        // decimals, so Hundredths makes the two comparable.
        QCOMPARE(Hundredths(TimeSlider()->value()), now);
        const QStringList mismatches = Mismatches(expected);
        QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(QLatin1Char('\n'))));
    }

    // Reuses the same rows, so each view is checked both by keyboard and by link.
    void workedValuesThroughLinks_data() { workedValues_data(); }

    // The same views opened by links, from home and over another view of the screen; the
    // link the screen gives back opens the same view in a fresh window.
    void workedValuesThroughLinks()
    {
        QFETCH(QString, link);
        QFETCH(QString, now);
        QFETCH(std::vector<Expected>, expected);
        // Opened once from home and once over a twins view with its own distance and velocity, so
        // matching values also show that the link's view keeps nothing of the earlier view.
        for (const char* from :
             {"veltrano:home", "veltrano:worldlines?scenario=twins&frame=inbound&t=12&D=7&v=0.9"}) {
            QVERIFY(form->openLink(QString::fromLatin1(from)));
            QVERIFY(form->openLink(link));
            QVERIFY(Screen());
            QCOMPARE(Hundredths(TimeSlider()->value()), now);
            const QStringList mismatches = Mismatches(expected);
            QVERIFY2(mismatches.isEmpty(),
                     qPrintable(QString::fromLatin1(from) + QStringLiteral(": ") +
                                mismatches.join(QLatin1Char('\n'))));
        }
        // The link the screen reports after the second pass, that is for the view opened over
        // another one.
        const QString copied = Frame()->link();
        const QStringList shown = ScreenRecord(Frame());
        std::unique_ptr<MainWindow> fresh;
        // A second window, so the copied link is tried where no earlier state exists.
        QVERIFY(ShowNewWindow(fresh));
        QVERIFY(fresh->openLink(copied));
        QCOMPARE(fresh->currentLink(), copied);
        // The fresh window must show everything the first one recorded, not just the same link.
        QCOMPARE(ScreenRecord(fresh->currentSimulation()), shown);
    }

    void frameChangeKeepsEvent_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("nowAfter");
        QTest::addColumn<std::vector<Expected>>("before");
        QTest::addColumn<std::vector<Expected>>("after");
        // The travelling twin's clock reads 3.00 in both frames; only the Earth twin's reading at
        // "now" changes, from 1.80 to 8.20.
        QTest::newRow("twins, outbound to inbound at the turnaround")
            << "twins"
            << "outbound"
            << "inbound"
            << "3.00"
            << "13.67"
            << std::vector<Expected>{{"Earth twin", "τ", "1.80"}, {"Travelling twin", "τ", "3.00"}}
            << std::vector<Expected>{{"Earth twin", "τ", "8.20"}, {"Travelling twin", "τ", "3.00"}};
        // At S time 5.00 clock B reads 4.00; in B's frame "now" becomes 4.00, and clock A then
        // reads 4.00 × 4/5 = 3.20, the same ratio seen the other way.
        QTest::newRow("dilation, S to Clock B's frame")
            << "dilation"
            << "S"
            << "B"
            << "5.00"
            << "4.00" << std::vector<Expected>{{"Clock B", "τ", "4.00"}, {"Clock A", "τ", "5.00"}}
            << std::vector<Expected>{{"Clock B", "τ", "4.00"}, {"Clock A", "τ", "3.20"}};
        // Here the travelling twin's reading 3.00 becomes the new "now", and the Earth twin's 5.00
        // falls to 1.80, the ratio 3/5 applied again.
        QTest::newRow("twins, S to outbound at the turnaround")
            << "twins"
            << "S"
            << "outbound"
            << "5.00"
            << "3.00"
            << std::vector<Expected>{{"Earth twin", "τ", "5.00"}, {"Travelling twin", "τ", "3.00"}}
            << std::vector<Expected>{{"Earth twin", "τ", "1.80"}, {"Travelling twin", "τ", "3.00"}};
    }

    // A new frame keeps the event where "now" meets the reference worldline: the time
    // slider jumps to its time in the new frame and the other clocks' readings follow.
    void frameChangeKeepsEvent()
    {
        QFETCH(QString, scenario);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, now);
        QFETCH(QString, nowAfter);
        QFETCH(std::vector<Expected>, before);
        QFETCH(std::vector<Expected>, after);
        OpenScreen();
        ChooseWithKeys(Find<QComboBox>("scenarioChoice"),
                       ScenarioName(scenario.toLatin1().constData()));
        ChooseWithKeys(Find<QComboBox>("frameChoice"), FrameName(from.toLatin1().constData()));
        Type("timeText", now);
        QStringList mismatches = Mismatches(before);
        QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(QLatin1Char('\n'))));
        ChooseWithKeys(Find<QComboBox>("frameChoice"), FrameName(to.toLatin1().constData()));
        // The slider and the time field must both move to the event's time in the new frame, not
        // keep the old number.
        QCOMPARE(Hundredths(TimeSlider()->value()), nowAfter);
        QVERIFY(Find<ReadoutEdit>("timeText")->text().contains(nowAfter));
        mismatches = Mismatches(after);
        QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(QLatin1Char('\n'))));
    }

    // Each scenario offers its own parameters and frames, named as the model names them,
    // and its note says what to look at.
    void scenariosOfferTheirControls()
    {
        OpenScreen();
        auto* scenarios = Find<QComboBox>("scenarioChoice");
        // One combo item per scenario the model lists, in the same count.
        QCOMPARE(scenarios->count(), static_cast<int>(Scenarios().size()));
        for (const ScenarioInfo& info : Scenarios()) {
            ChooseWithKeys(scenarios, QString::fromStdString(info.name));
            QCOMPARE(Find<QLabel>("scenarioNote")->text(), QString::fromStdString(info.note));
            const std::optional<ParameterRange> length =
                FindParameter(info.scenario, Parameter::Length);
            // The length controls appear only for scenarios that have a Length range, and then
            // start at that range's start.
            QCOMPARE(Find<TrackBar>("lengthSlider")->isVisible(), length.has_value());
            if (length) {
                QCOMPARE(Find<TrackBar>("lengthSlider")->value(), length->start());
                QCOMPARE(Find<QLabel>("lengthLabel")->text(),
                         QString::fromStdString(length->label));
            }
            // Dereferenced without a check: every scenario is expected to have a velocity range.
            const ParameterRange velocity = *FindParameter(info.scenario, Parameter::Velocity);
            QCOMPARE(Find<TrackBar>("velocitySlider")->minimum(), velocity.minimum());
            QCOMPARE(Find<TrackBar>("velocitySlider")->value(), velocity.start());
            auto* frames = Find<QComboBox>("frameChoice");
            QStringList names;
            for (const ViewFrame frame : FramesOf(info.scenario))
                names << QString::fromStdString(InfoOf(frame).name);
            QStringList shown;
            for (int i = 0; i < frames->count(); ++i)
                shown << frames->itemText(i);
            QCOMPARE(shown, names);
            // Whatever the scenario, its first frame is the home frame S.
            QCOMPARE(shown.constFirst(), QStringLiteral("S (home frame)"));
            // One table row per object of the scene the screen holds now.
            QCOMPARE(Table()->rowCount(), static_cast<int>(Screen()->state().scene.objects.size()));
        }
    }

    void refusedTyping_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("reason");
        // A time just past the frame's end, 16.68 against an end of 16.67, is refused and the
        // tooltip names the range.
        QTest::newRow("time past the end")
            << "veltrano:worldlines?scenario=twins&frame=outbound&t=3"
            << "timeText"
            << "16.68"
            << "between 0 and 16.67 y";
        // The typed value uses a hyphen, while the expected reason uses a minus sign, so the
        // tooltip must write negative bounds that way.
        QTest::newRow("time before the start")
            << "veltrano:worldlines?scenario=simultaneity&frame=train"
            << "timeText"
            << "-1.2"
            << "between −1.15 and 3.46 y";
        // For text that is no number, the reason must quote what was typed.
        QTest::newRow("time not a number") << "veltrano:worldlines?scenario=dilation&t=5"
                                           << "timeText"
                                           << "five"
                                           << "five";
        // The speed of light is refused, and the reason names the upper limit 0.99.
        QTest::newRow("velocity of light") << "veltrano:worldlines?scenario=dilation&t=5"
                                           << "velocityText"
                                           << "1"
                                           << "0.99";
        // A distance of 10.5 is refused with a reason naming the limit 10.
        QTest::newRow("distance too far") << "veltrano:worldlines?scenario=twins&t=2"
                                          << "lengthText"
                                          << "10.5"
                                          << "10";
        QTest::newRow("rod length not a number") << "veltrano:worldlines?scenario=contraction"
                                                 << "lengthText"
                                                 << "2..5"
                                                 << "2..5";
    }

    // A refused entry changes nothing on the screen but its own field, which is marked and
    // says why.
    void refusedTyping()
    {
        QFETCH(QString, link);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, reason);
        QVERIFY(form->openLink(link));
        const QString before = Frame()->link();
        // The field's own record is taken out because its text changes while everything else must
        // stay.
        const QStringList shown = WithoutWidget(ScreenRecord(Frame()), field);
        Type(field.toLatin1().constData(), typed);
        auto* edit = Find<ReadoutEdit>(field.toLatin1().constData());
        QVERIFY2(edit->toolTip().contains(reason), qPrintable(edit->toolTip()));
        // The refused text stays in the field for the user to correct instead of being reset.
        QCOMPARE(edit->text(), typed);
        // The link is unchanged, so a refused entry never reaches the screen's state.
        QCOMPARE(Frame()->link(), before);
        QCOMPARE(WithoutWidget(ScreenRecord(Frame()), field), shown);
    }

    void refusedLinks_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("problem");
        QTest::newRow("time outside the frame's range")
            << "veltrano:worldlines?scenario=twins&frame=outbound&t=16.68"
            << "“t=16.68”: the time t′ in the outbound frame lies between 0 and 16.67 y.";
        QTest::newRow("a frame of another scenario")
            << "veltrano:worldlines?scenario=dilation&frame=train"
            << "frame=train";
        QTest::newRow("a length in time dilation") << "veltrano:worldlines?scenario=dilation&D=4"
                                                   << "D=4";
        QTest::newRow("a velocity too slow for the twin")
            << "veltrano:worldlines?scenario=twins&v=0.05"
            << "the velocity of the travelling twin lies between 0.1 and 0.99.";
        QTest::newRow("an unknown aid") << "veltrano:worldlines?aids=grid"
                                        << "grid";
        QTest::newRow("an unknown scenario") << "veltrano:worldlines?scenario=ladder"
                                             << "scenario=ladder";
    }

    // A refused link says why and leaves the screen as it was.
    void refusedLinks()
    {
        QFETCH(QString, link);
        QFETCH(QString, problem);
        // A starting view with a frame, a time and an aid set, so any part of it that a refused
        // link changed would show in the comparisons below.
        QVERIFY(form->openLink(
            QStringLiteral("veltrano:worldlines?scenario=contraction&frame=rod&t=2&aids=cones")));
        const QString before = Frame()->link();
        const QStringList shown = ScreenRecord(Frame());
        const QString message = RefusalOf(link);
        // The problem is matched as a substring, so the message may say more around it.
        QVERIFY2(message.contains(problem), qPrintable(message));
        QCOMPARE(Frame()->link(), before);
        QCOMPARE(ScreenRecord(Frame()), shown);
    }

    // Play runs "now" forward to the end of the range and stops there; Pause stops it where
    // it is, and the table follows the time shown.
    void playRunsAndPauses()
    {
        // Starting at 9.7 keeps the run to the end of the range short; the timeout below still
        // allows 20 seconds.
        QVERIFY(form->openLink(QStringLiteral("veltrano:worldlines?scenario=dilation&t=9.7")));
        auto* play = Find<QPushButton>("playButton");
        QCOMPARE(play->text(), QStringLiteral("Play"));
        QTest::mouseClick(play, Qt::LeftButton);
        QCOMPARE(play->text(), QStringLiteral("Pause"));
        // Play must run the slider all the way to its maximum and then switch the button back to
        // Play by itself.
        QTRY_COMPARE_WITH_TIMEOUT(TimeSlider()->value(), TimeSlider()->maximum(), 20000);
        QTRY_COMPARE(play->text(), QStringLiteral("Play"));
        // At the end the first table row's τ equals the slider's maximum to two decimals, so the
        // table follows the time played.
        QCOMPARE(Table()->item(0, ColumnOf(QStringLiteral("τ")))->text(),
                 Hundredths(TimeSlider()->maximum()));

        // From the end, Play starts again at the beginning.
        QTest::mouseClick(play, Qt::LeftButton);
        // Pressing Play at the end starts again near the beginning rather than doing nothing.
        QVERIFY(TimeSlider()->value() < 1);
        // Waits until the time has moved past 0.3, proving the run has started, before pausing.
        QTRY_VERIFY_WITH_TIMEOUT(TimeSlider()->value() >= 0.3, 20000);
        QTest::mouseClick(play, Qt::LeftButton);
        QCOMPARE(play->text(), QStringLiteral("Play"));
        const double paused = TimeSlider()->value();
        // 200 ms with no change shows the pause stopped the run, not just the button text.
        QTest::qWait(200);
        QCOMPARE(TimeSlider()->value(), paused);
        // The time field shows the paused time in the form "t = 0.42 y".
        QCOMPARE(Find<ReadoutEdit>("timeText")->text(),
                 QStringLiteral("t = %1 y").arg(Hundredths(paused)));
    }

    // The diagram is the screen's main figure, with a caption and words for a screen reader
    // that carry the readouts as the table shows them.
    void diagramSaysWhatItShows()
    {
        QVERIFY(form->openLink(QStringLiteral(
            "veltrano:worldlines?scenario=twins&frame=inbound&t=13.67&aids=simultaneity")));
        auto* plot = Find<PlotGrid>("worldlineDiagram");
        // The diagram must be the frame's main figure.
        QCOMPARE(Frame()->MainFigure(), plot);
        const QString words = plot->description();
        // The description must carry the Earth twin's velocity exactly as the table's v column
        // shows it.
        QVERIFY2(words.contains(QStringLiteral("Earth twin: v ") + Table()->item(0, 1)->text()),
                 qPrintable(words));
        QVERIFY2(words.contains(Table()->item(0, ColumnOf(QStringLiteral("τ")))->text()),
                 qPrintable(words));
        QVERIFY2(words.contains(QStringLiteral("simultaneity")), qPrintable(words));
        // The first marker's label is the table's τ text with " y" added.
        QCOMPARE(Find<PlotLabel>("markerReading1")->text(),
                 Table()->item(0, ColumnOf(QStringLiteral("τ")))->text() + QStringLiteral(" y"));
    }
};

QTEST_MAIN(WorldlinesScreenTest)
#include "tst_worldlinesscreen.moc"
