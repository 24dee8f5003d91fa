/*
 * Shows a spacetime diagram of a chosen relativity scenario, with its controls, a table of objects
 * and labels on the diagram, all read from the one WorldlinesState in state_. Each control handler
 * runs one model step on state_ (ScenarioStep, FrameStep, ParameterStep, TimeStep or SettingsStep)
 * and then calls showState, which writes the state back into the controls, refills the table,
 * places the labels and repaints. syncControls sets values that fire the same signals the handlers
 * listen to, so it raises syncing_ and every handler returns early while that flag is set.
 * Painting is split: a cached layer holds what "now" does not change, and a second pass draws
 * "now", the markers and the aids on top. Play moves "now" from a wall clock on a timer, and a
 * link writes or restores the settings.
 */
#include "worldlines/WorldlinesScreen.h"

#include "common/ViewLink.h"
#include "diagram/PlotPixels.h"
#include "figures/FigureActions.h"
#include "ui_WorldlinesScreen.h"
#include "widgets/ModelText.h"
#include "widgets/PlotGrid.h"
#include "widgets/ScreenText.h"
#include "widgets/TrackBar.h"
#include "widgets/TypedReadout.h"
#include "widgets/TypedSliderValue.h"
#include "worldlines/WorldlinesLink.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <algorithm>
#include <cmath>

namespace
{

using namespace worldlines;

// Pixel size of the chrome, the marker labels and the diagram's bold text; the diagram's grid
// numbers and clock ticks use one pixel less.
constexpr int kTextPixelSize = 11;
// A tick every this many milliseconds while playing: "now" moves in whole hundredths, so a
// faster timer would only repaint the same picture.
constexpr int kPlayInterval = 40;
// Grid lines at least this far apart.
constexpr double kGridSpacing = 40;

constexpr QRgb kCrimson = 0xFFDC143C;
constexpr QRgb kGoldenrod = 0xFFDAA520;
constexpr QRgb kDarkSlateGray = 0xFF2F4F4F;
constexpr QRgb kDarkOrange = 0xFFFF8C00;
constexpr QRgb kGridGrey = 0xFFD3D3D3;
constexpr QRgb kDarkMagenta = 0xFF8B008B;
// The objects in the table's order, each in its own colour on the diagram.
constexpr QRgb kObjectColours[] = {0xFF1E56A0, 0xFF2E8B57, 0xFFB8560B};

// The object's index wraps modulo the three colours, so a fourth object would share the first
// one's colour. The table's name column, the labels, the worldlines, the ticks and the markers all
// call this, which keeps each object in the same colour everywhere.
QColor ObjectColour(std::size_t object)
{
    return QColor::fromRgba(kObjectColours[object % std::size(kObjectColours)]);
}

QString Text(const std::string& text)
{
    return ModelText(text);
}

// The time field takes a number or its own text edited ("t′ = 6 y"), judged by the model
// against the range of the viewing frame, and moves the time slider there.
class TypedTime : public TypedReadout
{
public:
    // setTypable lets the user edit the readout's text, which is then handed to take.
    TypedTime(ReadoutEdit* field, TrackBar* slider, const WorldlinesState* state)
        : TypedReadout(field), slider_(slider), state_(state)
    {
        field->setTypable(true);
    }

protected:
    // A typed time reaches the model only by way of the slider. showLink also counts on a set
    // slider value being carried into the state. Once forget has run, every input is turned down
    // here. A reading the model cannot accept shows its refusal text and leaves the slider where
    // it was.
    bool take(const QString& typed) override
    {
        if (!state_ || !slider_)
            return false;
        const TypedValue read = ReadTypedTime(*state_, typed.toStdString());
        if (!read.value) {
            refuse(Text(read.refusal));
            return false;
        }
        slider_->setValue(*read.value);
        return true;
    }
    // Drops both pointers, so later typing is refused instead of reaching a screen that is being
    // torn down.
    void forget() override
    {
        state_ = nullptr;
        slider_ = nullptr;
    }

private:
    TrackBar* slider_;
    const WorldlinesState* state_;
};

// Steps of the diagram's grid and of its numbers: 0.5, 1, 2, 5, 10, 20, 50 ...
double GridStep(double pixelsPerUnit)
{
    // Takes the smallest step at or above 0.5 that puts grid lines at least kGridSpacing pixels
    // apart. At 30 pixels per unit, 0.5 gives 15 px and 1 gives 30 px, both too close, so 2 is
    // returned (60 px). Steps below 0.5 are never returned.
    for (double decade = 0.1;; decade *= 10) {
        for (const double factor : {1.0, 2.0, 5.0}) {
            const double step = decade * factor;
            if (step >= 0.5 && step * pixelsPerUnit >= kGridSpacing)
                return step;
        }
        // Bail-out for a tiny, zero or negative scale. The decade 1e6 is still tried in full, so
        // the value returned here is 1e7.
        if (decade > 1e6)
            return decade;
    }
}

// The scenario's square with a margin, so that the events at its edges, their markers and
// their labels stand inside the plot.
spacetime::FittedSquare FittedTo(const DiagramExtent& extent, double pixels)
{
    // Seven per cent of the side is added on every edge. A side of 10 gives a margin of 0.7, so
    // the square starts at xMin − 0.7 and tMax + 0.7 and is 11.4 units across, fitted to the given
    // pixels.
    constexpr double kMargin = 0.07;
    const double margin = extent.side() * kMargin;
    return spacetime::FitSquare(extent.xMin - margin, extent.tMax + margin,
                                extent.side() + 2 * margin, pixels);
}

QString Number(double value)
{
    return Text(ParameterText(value));
}

} // namespace

// The order matters: setupUi creates the widgets, the role pointers and connections are set up
// next, then the readouts and labels that need those widgets, and only then does StartStep fill
// state_ for the first showState.
WorldlinesScreen::WorldlinesScreen(QWidget* owner)
    : SimulationFrame(owner), ui(std::make_unique<Ui::WorldlinesScreen>())
{
    ui->setupUi(this);
    // The layout names its widgets by what they show; the code reads them by role.
    scenarioChoice = ui->scenarioChoice;
    scenarioNote = ui->scenarioNote;
    lengthRow = {ui->lengthLabel, ui->lengthSlider, ui->lengthText};
    velocityRow = {ui->velocityLabel, ui->velocitySlider, ui->velocityText};
    frameChoice = ui->frameChoice;
    timeSlider = ui->timeSlider;
    timeText = ui->timeText;
    playButton = ui->playButton;
    objectTable = ui->objectTable;
    diagram = ui->worldlineDiagram;
    controlColumn = ui->Panel1;
    toolBar = ui->ToolBar1;
    simultaneityButton = ui->showSimultaneityButton;
    lightConesButton = ui->showLightConesButton;

    // The combo box items follow the order of Scenarios(), so an item's index is its scenario's
    // index. chooseScenario, showLink and syncControls all rely on this.
    for (const ScenarioInfo& info : Scenarios())
        scenarioChoice->addItem(Text(info.name));
    const std::vector<std::string> headings = TableHeadings();
    objectTable->setColumnCount(static_cast<int>(headings.size()));
    QStringList heads;
    for (const std::string& heading : headings)
        heads << Text(heading);
    objectTable->setHorizontalHeaderLabels(heads);
    objectTable->verticalHeader()->hide();
    objectTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    objectTable->verticalHeader()->setDefaultSectionSize(20);
    // Pixel widths of the six columns that showReadouts fills. The loop stops at six or at the
    // column count, whichever is fewer.
    static const int widths[] = {100, 48, 44, 82, 76, 76};
    for (int column = 0; column < objectTable->columnCount() && column < 6; ++column)
        objectTable->setColumnWidth(column, widths[column]);

    connect(this, &SimulationFrame::resized, this, &WorldlinesScreen::layOut);
    // The combo boxes also emit this signal when syncControls sets their index. chooseScenario and
    // chooseFrame ignore it then through syncing_.
    connect(scenarioChoice, &QComboBox::currentIndexChanged, this,
            &WorldlinesScreen::chooseScenario);
    connect(frameChoice, &QComboBox::currentIndexChanged, this, &WorldlinesScreen::chooseFrame);
    connect(lengthRow.slider, &TrackBar::tracking, this, &WorldlinesScreen::moveLength);
    connect(velocityRow.slider, &TrackBar::tracking, this, &WorldlinesScreen::moveVelocity);
    connect(timeSlider, &TrackBar::tracking, this, &WorldlinesScreen::moveTime);
    connect(simultaneityButton, &QToolButton::toggled, this, &WorldlinesScreen::toggleAids);
    connect(lightConesButton, &QToolButton::toggled, this, &WorldlinesScreen::toggleAids);
    connect(playButton, &QPushButton::clicked, this, &WorldlinesScreen::togglePlay);
    connect(&playTimer_, &QTimer::timeout, this, &WorldlinesScreen::playStep);
    connect(diagram, &PlotGrid::paintBeneath, this, &WorldlinesScreen::drawDiagram);
    // The screen reader and the figure actions share the same text, made by diagramInWords.
    diagram->setDescriber(this, [this] { return diagramInWords(); });
    FigureActions::Attach(
        diagram,
        QStringLiteral("Time dilation, length contraction and the twin paradox: worldlines"),
        QStringLiteral("worldlines-diagram"), [this] { return diagramInWords(); });

    Chrome chrome;
    chrome.toolBar = toolBar;
    chrome.explanationButton = ui->SpeedButton1;
    chrome.textPixelSize = kTextPixelSize;
    chrome.textStretch = QFont::SemiCondensed;
    chrome.adoptsCursor = false;
    // The chrome is set up before the readouts and labels are made, which take the diagram's font.
    setUpChrome(chrome);
    makeReadoutsTypable();
    makeMarkerLabels();

    // Loads the starting scenario into state_, which showState then writes into the controls that
    // are now connected.
    StartStep(state_);
    showState();
}

// Stops the timer so that no playStep runs on a screen being destroyed, and detaches the time
// reader from the field.
WorldlinesScreen::~WorldlinesScreen()
{
    playTimer_.stop();
    timeReader_->detach();
}

QWidget* WorldlinesScreen::MainFigure() const
{
    return diagram;
}

QString WorldlinesScreen::link() const
{
    // The link is written from the settings alone; the rest of state_ is not part of it.
    return Text(WriteLink(state_.settings));
}

// A parameter list that ReadLinkView refuses returns false and leaves the screen and any running
// play as they are.
bool WorldlinesScreen::showLink(const std::vector<viewlink::Parameter>& parameters)
{
    WorldlinesSettings view;
    try {
        view = ReadLinkView(parameters);
    } catch (const viewlink::Refusal&) {
        return false;
    }
    stopPlaying();
    // Through the controls, in the order a user sets them: the scenario loads with its start
    // values, then its parameters, the frame, the aids and last the time, whose range
    // follows from everything before it.
    const std::vector<ScenarioInfo>& scenarios = Scenarios();
    for (std::size_t i = 0; i < scenarios.size(); ++i)
        if (scenarios[i].scenario == view.scenario) {
            // Setting a combo box to the index it already has emits no currentIndexChanged, so a
            // scenario that is already shown is reloaded by calling the handler directly.
            if (scenarioChoice->currentIndex() == static_cast<int>(i))
                chooseScenario(static_cast<int>(i));
            else
                scenarioChoice->setCurrentIndex(static_cast<int>(i));
        }
    // The length is set only when the scenario offers one; the velocity is always set.
    if (FindParameter(view.scenario, Parameter::Length))
        lengthRow.slider->setValue(view.length);
    velocityRow.slider->setValue(view.beta);
    const std::vector<ViewFrame> frames = FramesOf(view.scenario);
    const auto frame = std::find(frames.begin(), frames.end(), view.frame);
    // If the scenario has no such frame, the frame choice stays where the scenario left it.
    if (frame != frames.end())
        frameChoice->setCurrentIndex(static_cast<int>(frame - frames.begin()));
    simultaneityButton->setChecked(view.aids.simultaneity);
    lightConesButton->setChecked(view.aids.lightCones);
    timeSlider->setValue(view.now);
    // A slider's own rounding may land a hair beside the link's hundredth; the link's view is
    // what the user asked for.
    if (!(state_.settings == view)) {
        // Applies the linked settings in full over what the controls produced, and shows the
        // result.
        SettingsStep(state_, view);
        showState();
    }
    return true;
}

void WorldlinesScreen::makeReadoutsTypable()
{
    // The length readout carries the unit ly. The velocity readout below is prefixed with "β = "
    // and measured in c.
    const SliderWords length = {QString(), QStringLiteral("ly"), QStringLiteral("a length"),
                                QStringLiteral("lengths"), QStringLiteral(" ly")};
    new TypedSliderValue(lengthRow.text, lengthRow.slider, length);
    const SliderWords velocity = {QStringLiteral("β = "), QStringLiteral("c"),
                                  QStringLiteral("a velocity"), QStringLiteral("velocities"),
                                  QString()};
    new TypedSliderValue(velocityRow.text, velocityRow.slider, velocity);
    // Unlike the two readouts above, this reader is kept so that the destructor can detach it.
    timeReader_ = new TypedTime(timeText, timeSlider, &state_);

    // Tab walks the column from top to bottom, each value after its slider.
    setTabOrder(scenarioChoice, lengthRow.slider);
    setTabOrder(lengthRow.slider, lengthRow.text);
    setTabOrder(lengthRow.text, velocityRow.slider);
    setTabOrder(velocityRow.slider, velocityRow.text);
    setTabOrder(velocityRow.text, frameChoice);
    setTabOrder(frameChoice, timeSlider);
    setTabOrder(timeSlider, timeText);
    setTabOrder(timeText, playButton);
    setTabOrder(playButton, objectTable);
    setTabOrder(objectTable, diagram);
    setTabOrder(diagram, simultaneityButton);
    setTabOrder(simultaneityButton, lightConesButton);
}

// Makes three reading labels and three emission labels, alternating between the two lists, with
// names such as markerReading1 and flashEmission1. placeMarkerLabels pairs label i of each list
// with object i and hides the ones past the scenario's object count.
void WorldlinesScreen::makeMarkerLabels()
{
    // At most three objects in a scenario; each table row has its marker's reading and, for
    // a flash, the moment it goes off, named by the row.
    QFont font = diagram->font();
    font.setPixelSize(kTextPixelSize);
    font.setBold(true);
    for (int row = 1; row <= 3; ++row) {
        for (auto* list : {&readings, &emissions}) {
            auto* label = new PlotLabel(diagram);
            label->setObjectName(QStringLiteral("%1%2")
                                     .arg(list == &readings ? QStringLiteral("markerReading")
                                                            : QStringLiteral("flashEmission"))
                                     .arg(row));
            label->setFont(font);
            label->setAutoSize(true);
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            list->push_back(label);
        }
    }
}

void WorldlinesScreen::chooseScenario(int index)
{
    // Also ignores an index outside the scenario list, such as the −1 a combo box reports when it
    // is cleared.
    if (syncing_ || index < 0 || index >= static_cast<int>(Scenarios().size()))
        return;
    ScenarioStep(state_, Scenarios()[static_cast<std::size_t>(index)].scenario);
    // The aids stay as the user set them.
    state_.settings.aids = {simultaneityButton->isChecked(), lightConesButton->isChecked()};
    // SettingsStep applies the loaded settings again with the aids copied back from the buttons.
    SettingsStep(state_, state_.settings);
    showState();
}

void WorldlinesScreen::chooseFrame(int index)
{
    // The frame list is read from the current scenario in the same order syncControls puts the
    // items in, so index i in the combo box is frames[i].
    const std::vector<ViewFrame> frames = FramesOf(state_.settings.scenario);
    if (syncing_ || index < 0 || index >= static_cast<int>(frames.size()))
        return;
    FrameStep(state_, frames[static_cast<std::size_t>(index)]);
    showState();
}

void WorldlinesScreen::moveLength()
{
    if (syncing_)
        return;
    // The slider's value goes to the model, and showState then writes back whatever value the
    // model kept.
    ParameterStep(state_, Parameter::Length, lengthRow.slider->value());
    showState();
}

void WorldlinesScreen::moveVelocity()
{
    if (syncing_)
        return;
    ParameterStep(state_, Parameter::Velocity, velocityRow.slider->value());
    showState();
}

void WorldlinesScreen::moveTime()
{
    if (syncing_)
        return;
    // When this runs during play, resetting playStart_ and the clock below makes the next playStep
    // count from this value, not from the old start.
    TimeStep(state_, timeSlider->value());
    // A hand on the slider while playing moves where the play goes on from.
    playStart_ = state_.settings.now;
    playClock_.restart();
    showState();
}

// The aids are drawn only in drawNow, and the cached still layer is keyed with the aids cleared. A
// toggle therefore needs only a repaint, not a full showState, and leaves the table and labels
// unchanged.
void WorldlinesScreen::toggleAids()
{
    if (syncing_)
        return;
    state_.settings.aids = {simultaneityButton->isChecked(), lightConesButton->isChecked()};
    diagram->requestRepaint();
    diagram->AnnounceChange();
}

void WorldlinesScreen::togglePlay()
{
    if (playTimer_.isActive()) {
        stopPlaying();
        return;
    }
    // Played to the end, Play starts again from the beginning.
    if (AtEnd(state_))
        timeSlider->setValue(state_.range.low());
    playStart_ = state_.settings.now;
    // start begins the clock from zero, so the first tick measures from this moment.
    playClock_.start();
    playTimer_.start(kPlayInterval);
    playButton->setText(QStringLiteral("Pause"));
    playButton->setAccessibleName(QStringLiteral("Pause"));
}

void WorldlinesScreen::stopPlaying()
{
    // Used both by Pause and whenever the time or view is changed from elsewhere, such as by a
    // link or by reaching the end.
    playTimer_.stop();
    playButton->setText(QStringLiteral("Play"));
    playButton->setAccessibleName(QStringLiteral("Play"));
}

// On each tick, PlayedTime computes "now" from playStart_ and the seconds since the clock started.
// The state and screen change only when that value differs from the current one, and play stops by
// itself at the end of the range.
void WorldlinesScreen::playStep()
{
    // Nobody sees a minimised or hidden screen: the picture waits, and goes on from there.
    if (!isVisible() || window()->isMinimized()) {
        // Re-basing on every hidden tick means the time has not jumped when the screen is seen
        // again.
        playStart_ = state_.settings.now;
        playClock_.restart();
        return;
    }
    const double now = PlayedTime(state_, playStart_, double(playClock_.elapsed()) / 1000.0);
    if (now != state_.settings.now) {
        TimeStep(state_, now);
        showState();
    }
    if (AtEnd(state_))
        stopPlaying();
}

// The controls are synced first so that sliders and ranges match the state. The table and labels
// then read the same state, and the diagram repaints and announces the change last.
void WorldlinesScreen::showState()
{
    syncControls();
    showReadouts();
    placeMarkerLabels();
    diagram->requestRepaint();
    diagram->AnnounceChange();
}

void WorldlinesScreen::syncControls()
{
    // Every setCurrentIndex, setValue and setChecked below may fire a handler. syncing_ makes
    // those handlers return, so writing the state into the controls never feeds back into the
    // state.
    syncing_ = true;
    const WorldlinesSettings& settings = state_.settings;
    const std::vector<ScenarioInfo>& scenarios = Scenarios();
    for (std::size_t i = 0; i < scenarios.size(); ++i)
        if (scenarios[i].scenario == settings.scenario)
            scenarioChoice->setCurrentIndex(static_cast<int>(i));
    scenarioNote->setText(Text(InfoOf(settings.scenario).note));

    const std::vector<ViewFrame> frames = FramesOf(settings.scenario);
    QStringList frameNames;
    for (const ViewFrame frame : frames)
        frameNames << Text(InfoOf(frame).name);
    QStringList shownNames;
    for (int i = 0; i < frameChoice->count(); ++i)
        shownNames << frameChoice->itemText(i);
    // The frame items are rebuilt only when their names differ, so an unchanged list keeps its
    // items and the current index is simply set below.
    if (shownNames != frameNames) {
        frameChoice->clear();
        frameChoice->addItems(frameNames);
    }
    const auto frame = std::find(frames.begin(), frames.end(), settings.frame);
    frameChoice->setCurrentIndex(static_cast<int>(frame - frames.begin()));

    showParameterRow(lengthRow, Parameter::Length);
    showParameterRow(velocityRow, Parameter::Velocity);
    // Without a length the velocity takes the first row, so no gap stands above it.
    const int velocityTop =
        lengthRow.slider->isVisibleTo(this) ? lengthRow.slider->y() + 28 : lengthRow.slider->y();
    for (QWidget* widget :
         {static_cast<QWidget*>(velocityRow.label), static_cast<QWidget*>(velocityRow.slider),
          static_cast<QWidget*>(velocityRow.text)})
        widget->move(widget->x(), velocityTop);

    // The range is set before the value so that the new time is not clamped to the range of the
    // previous view.
    timeSlider->setMinimum(state_.range.low());
    timeSlider->setMaximum(state_.range.high());
    timeSlider->setValue(settings.now);
    // In S the slider is named for t; any other frame names its t′ with that frame's name.
    timeSlider->setAccessibleName(
        settings.frame == ViewFrame::S
            ? QStringLiteral("Time t in S")
            : QStringLiteral("Time t′ in %1").arg(Text(InfoOf(settings.frame).name)));
    timeText->setText(Text(TimeText(state_)));
    simultaneityButton->setChecked(settings.aids.simultaneity);
    lightConesButton->setChecked(settings.aids.lightCones);
    syncing_ = false;
}

void WorldlinesScreen::showParameterRow(const ParameterRow& row, Parameter parameter)
{
    const std::optional<ParameterRange> offered =
        FindParameter(state_.settings.scenario, parameter);
    // Label, slider and readout are shown or hidden together, according to whether the scenario
    // offers the parameter.
    for (QWidget* widget : {static_cast<QWidget*>(row.label), static_cast<QWidget*>(row.slider),
                            static_cast<QWidget*>(row.text)})
        widget->setVisible(offered.has_value());
    if (!offered) {
        // Hidden, the row holds nothing of the scenario before, so a view looks the same
        // however it was reached.
        row.label->clear();
        row.text->clear();
        row.slider->setMinimum(0);
        row.slider->setMaximum(0);
        return;
    }
    const QString label = Text(offered->label);
    row.label->setText(label);
    row.slider->setAccessibleName(label);
    row.text->setAccessibleName(label + QStringLiteral(" value"));
    // The range comes before the value for the same reason as with the time slider: the value is
    // not clamped to the range of an earlier scenario.
    row.slider->setMinimum(offered->minimum());
    row.slider->setMaximum(offered->maximum());
    const double value =
        parameter == Parameter::Length ? state_.settings.length : state_.settings.beta;
    row.slider->setValue(value);
    // Only the length readout carries a unit; the velocity readout shows the bare number.
    const QString unit = parameter == Parameter::Length ? QStringLiteral(" ly") : QString();
    row.text->setText(Number(value) + unit);
}

void WorldlinesScreen::showReadouts()
{
    // The row count follows the model's rows, and the table's items are created once per cell and
    // reused afterwards.
    const std::vector<ObjectRow> rows = TableRows(state_);
    objectTable->setRowCount(static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const ObjectRow& row = rows[r];
        const std::string* cells[] = {&row.object,   &row.velocity, &row.gamma,
                                      &row.position, &row.clock,    &row.length};
        for (int column = 0; column < 6; ++column) {
            QTableWidgetItem* item = objectTable->item(static_cast<int>(r), column);
            if (!item) {
                item = new QTableWidgetItem;
                // The cells can be selected but not edited.
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                item->setTextAlignment(column == 0 ? Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter)
                                                   : Qt::Alignment(Qt::AlignCenter));
                objectTable->setItem(static_cast<int>(r), column, item);
            }
            const QString text = Text(*cells[column]);
            // Text is written only when it changes, so a step of time does not reset cells whose
            // value stayed the same.
            if (item->text() != text)
                item->setText(text);
            // Only the name column takes the object's colour, matching its worldline.
            if (column == 0)
                item->setForeground(ObjectColour(r));
        }
    }
}

// The labels use the same fit as the painting, with the diagram's width as the square's side, so
// each one lands on its event. Labels past the object count get empty text and zero opacity, which
// hides them without removing them.
void WorldlinesScreen::placeMarkerLabels()
{
    const double side = diagram->width();
    const spacetime::FittedSquare fit = FittedTo(state_.extent, side);
    const auto at = [&](const SpacetimeEvent& event) {
        return ToPointF(spacetime::EventToPixel(event, fit.origin, fit.frequency));
    };
    const std::size_t count = state_.scene.objects.size();
    for (std::size_t i = 0; i < readings.size(); ++i) {
        PlotLabel* reading = readings[i];
        PlotLabel* emission = emissions[i];
        const bool present = i < count;
        const SceneObject* object = present ? &state_.scene.objects[i] : nullptr;
        const ObjectNow* now = present ? &state_.atNow[i] : nullptr;
        const QString text = present ? Text(MarkerText(state_, i)) : QString();
        reading->setText(text);
        reading->setColor(ObjectColour(i));
        reading->setOpacity(text.isEmpty() ? 0.0 : 1.0);
        // Placed 8 px right of and 16 px above where "now" meets the object's middle; an empty
        // reading is not moved.
        if (!text.isEmpty())
            reading->setPosition(at(now->middle.inFrame) + QPointF(8, -16));
        const bool flash = object && object->kind == ObjectKind::Flash;
        // Only a flash gets an emission label. Its time is in the viewing frame and takes a prime
        // outside S, for example "Flash: t′ = 3 y".
        emission->setText(
            flash
                ? QStringLiteral("%1: t%2 = %3 y")
                      .arg(Text(object->name),
                           state_.settings.frame == ViewFrame::S ? QString() : QStringLiteral("′"),
                           Number(now->flashInFrame.ct))
                : QString());
        emission->setColor(ObjectColour(i));
        emission->setOpacity(flash ? 1.0 : 0.0);
        if (flash) {
            const QPointF p = at(now->flashInFrame);
            const double width = emission->size().width();
            // Beside the flash, inside the plot.
            const double x = std::clamp(p.x() - width / 2, 2.0, std::max(2.0, side - width - 2));
            emission->setPosition(QPointF(x, p.y() + 6));
        }
    }
}

// The diagram is kept square: right of the control column with 16 px gaps, above the toolbar, at
// least 50 px, and centred in any spare width. A free area of 600 × 450 gives a side of 450,
// placed 75 px in from the left.
void WorldlinesScreen::layOut()
{
    const int left = controlColumn->geometry().right() + 16;
    const int top = 8;
    const int width = this->width() - left - 16;
    const int height = toolBar->y() - top - 8;
    const int side = std::max(50, std::min(width, height));
    diagram->setGeometry(left + std::max(0, (width - side) / 2), top, side, side);
    // The labels are placed in widget pixels, so they move whenever the diagram is resized.
    placeMarkerLabels();
    diagram->requestRepaint();
}

void WorldlinesScreen::drawDiagram(QPainter* canvas, const QRectF& bounds)
{
    // On screen, what "now" does not move comes from a picture made once per view, so a
    // step of time repaints only "now", the markers and the aids; a copy, a drawing or a
    // print draws everything afresh at its own resolution.
    if (canvas->device() == diagram) {
        // The cache is compared in device pixels, so a change of screen scale also remakes the
        // layer.
        const qreal ratio = diagram->devicePixelRatioF();
        const QSize pixels = (bounds.size() * ratio).toSize();
        // The key is the view with "now" and the aids cleared, so stepping time or toggling an aid
        // finds the layer still valid. Any other change of settings, size or ratio repaints it.
        WorldlinesSettings view = state_.settings;
        view.now = 0;
        view.aids = {};
        if (stillLayer_.size() != pixels || stillLayer_.devicePixelRatio() != ratio ||
            !(stillView_ == view)) {
            QPixmap layer(pixels);
            layer.setDevicePixelRatio(ratio);
            layer.fill(diagram->palette().color(diagram->backgroundRole()));
            QPainter painter(&layer);
            // The same half-pixel shift as the plot's own painter.
            painter.translate(0.5, 0.5);
            drawStill(&painter, bounds);
            painter.end();
            stillLayer_ = layer;
            stillView_ = view;
        }
        // Drawing at −0.5 undoes the half-pixel shift baked into the layer, so the cached picture
        // matches a direct draw.
        canvas->drawPixmap(QPointF(-0.5, -0.5), stillLayer_);
    } else {
        drawStill(canvas, bounds);
    }
    drawNow(canvas, bounds);
}

// Draws everything that does not depend on "now": the grid with its numbers, the viewing frame's
// axes, the light lines through the origin, the axes of S when the viewing frame is another one,
// the worldlines, the proper-time ticks and the list of names. It saves and restores the painter,
// so the caller's pen and font stay as they were.
void WorldlinesScreen::drawStill(QPainter* canvas, const QRectF& bounds) const
{
    canvas->save();
    canvas->setRenderHint(QPainter::Antialiasing);
    const DiagramExtent& extent = state_.extent;
    const spacetime::FittedSquare fit = FittedTo(extent, bounds.width());
    const double F = fit.frequency;
    const auto at = [&](double ct, double x) {
        return ToPointF(spacetime::WorldToPixel(ct, x, fit.origin, fit.frequency));
    };
    const bool moving = state_.settings.frame != ViewFrame::S;
    const QString prime = moving ? QStringLiteral("′") : QString();
    QFont small = diagram->font();
    small.setPixelSize(kTextPixelSize - 1);
    canvas->setFont(small);

    // The grid of the viewing frame, numbered along the left and bottom edges.
    const double step = GridStep(F);
    QPen pen(QColor::fromRgba(kGridGrey), 1);
    canvas->setPen(pen);
    // The world the plot shows, margin included.
    const double xLeft = -fit.origin.X / F;
    const double xRight = (bounds.width() - fit.origin.X) / F;
    const double tTop = fit.origin.Y / F;
    const double tLow = (fit.origin.Y - bounds.height()) / F;
    // Lines start at the first multiple of the step inside the plot. The 1e-9 keeps a last line at
    // the very edge that rounding would otherwise drop.
    for (double x = std::ceil(xLeft / step) * step; x <= xRight + 1e-9; x += step) {
        canvas->setPen(QColor::fromRgba(kGridGrey));
        const QPointF p = at(0, x);
        canvas->drawLine(QLineF(p.x(), bounds.top(), p.x(), bounds.bottom()));
        canvas->setPen(QColor::fromRgba(kDarkSlateGray));
        canvas->drawText(QRectF(p.x() - 20, bounds.bottom() - 15, 40, 14), Qt::AlignCenter,
                         QString::number(x, 'g', 4));
    }
    for (double t = std::ceil(tLow / step) * step; t <= tTop + 1e-9; t += step) {
        canvas->setPen(QColor::fromRgba(kGridGrey));
        const QPointF p = at(t, 0);
        canvas->drawLine(QLineF(bounds.left(), p.y(), bounds.right(), p.y()));
        // A number cut by the top or bottom edge is left out.
        if (p.y() < bounds.top() + 8 || p.y() > bounds.bottom() - 20)
            continue;
        canvas->setPen(QColor::fromRgba(kDarkSlateGray));
        canvas->drawText(QRectF(bounds.left() + 2, p.y() - 7, 36, 14),
                         Qt::AlignLeft | Qt::AlignVCenter, QString::number(t, 'g', 4));
    }

    // The viewing frame's axes and the light lines through O.
    const QPointF origin = at(0, 0);
    // Four sides away from the origin in each direction is far enough that these lines cross the
    // whole plot.
    const double reach = 4 * extent.side();
    canvas->setPen(QPen(QColor::fromRgba(kDarkSlateGray), 1.5));
    canvas->drawLine(QLineF(origin.x(), bounds.top(), origin.x(), bounds.bottom()));
    canvas->drawLine(QLineF(bounds.left(), origin.y(), bounds.right(), origin.y()));
    QFont bold = small;
    bold.setBold(true);
    bold.setPixelSize(kTextPixelSize);
    canvas->setFont(bold);
    canvas->drawText(QRectF(origin.x() + 4, bounds.top() + 2, 80, 14),
                     Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("t%1 (y)").arg(prime));
    canvas->drawText(QRectF(bounds.right() - 84, origin.y() - 16, 80, 14),
                     Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("x%1 (ly)").arg(prime));
    canvas->setPen(QPen(QColor::fromRgba(kGoldenrod), 1, Qt::DashLine));
    canvas->drawLine(QLineF(at(-reach, -reach), at(reach, reach)));
    canvas->drawLine(QLineF(at(-reach, reach), at(reach, -reach)));

    // The axes of S, seen from a moving frame.
    if (moving) {
        // The images of one unit along S's time and space directions, in the viewing frame. Scaled
        // by reach, they give S's axes through the origin.
        const SpacetimeEvent tAxis = ToViewFrame(state_, {1, 0});
        const SpacetimeEvent xAxis = ToViewFrame(state_, {0, 1});
        canvas->setPen(QPen(QColor::fromRgba(kDarkOrange), 1.5, Qt::DashDotLine));
        canvas->drawLine(
            QLineF(at(-reach * tAxis.ct, -reach * tAxis.x), at(reach * tAxis.ct, reach * tAxis.x)));
        canvas->drawLine(
            QLineF(at(-reach * xAxis.ct, -reach * xAxis.x), at(reach * xAxis.ct, reach * xAxis.x)));
        // The names sit on the axes, 6 % below the top for t and 8 % in from the right for x, then
        // are clamped inside the plot.
        const double tNamed = tTop - 0.06 * (tTop - tLow);
        const QPointF tName = at(tNamed, tNamed * tAxis.x / tAxis.ct);
        const double xNamed = xRight - 0.08 * (xRight - xLeft);
        const QPointF xName = at(xNamed * xAxis.ct / xAxis.x, xNamed);
        // Named where they run inside the plot, clear of its edges.
        const auto inside = [&bounds](const QPointF& p) {
            return QPointF(std::clamp(p.x(), bounds.left() + 2, bounds.right() - 64),
                           std::clamp(p.y(), bounds.top() + 9, bounds.bottom() - 24));
        };
        const QPointF tAt = inside(tName + QPointF(4, 0));
        const QPointF xAt = inside(xName + QPointF(-30, -11));
        canvas->setPen(QColor::fromRgba(kDarkOrange));
        canvas->drawText(QRectF(tAt.x(), tAt.y() - 7, 60, 14), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("t of S"));
        canvas->drawText(QRectF(xAt.x(), xAt.y() - 7, 60, 14), Qt::AlignCenter,
                         QStringLiteral("x of S"));
    }

    // The worldlines, each in its object's colour, and the proper-time ticks of the clocks.
    const std::size_t count = state_.scene.objects.size();
    // Bounded by the drawn polylines too, so an object with no drawn worldline is skipped.
    for (std::size_t i = 0; i < count && i < state_.drawn.size(); ++i) {
        const bool flash = state_.scene.objects[i].kind == ObjectKind::Flash;
        canvas->setPen(QPen(ObjectColour(i), flash ? 1.5 : 2.2));
        for (const Polyline& line : state_.drawn[i]) {
            QPolygonF polygon;
            for (const SpacetimeEvent& event : line)
                polygon << at(event.ct, event.x);
            canvas->drawPolyline(polygon);
        }
    }
    // The tick spacing depends on the scale F, so ticks thin out as the plot gets smaller.
    const double tickStep = ProperTimeTickStep(state_, F);
    canvas->setFont(small);
    for (const ProperTimeTick& tick : ProperTimeTicks(state_, tickStep)) {
        const QPointF p = at(tick.at.ct, tick.at.x);
        canvas->setPen(QPen(ObjectColour(tick.object), 1.5));
        canvas->drawLine(QLineF(p - QPointF(4, 0), p + QPointF(4, 0)));
        canvas->drawText(QRectF(p.x() - 34, p.y() - 7, 28, 14), Qt::AlignRight | Qt::AlignVCenter,
                         Text(tick.text));
    }

    // The objects named in their colours, in the table's order.
    canvas->setFont(bold);
    // The names are stacked 16 px apart from 20 px below the top, 44 px in from the left, which
    // keeps them clear of the t numbers. A translucent white box keeps each one readable over the
    // grid.
    double y = bounds.top() + 20;
    for (std::size_t i = 0; i < count; ++i) {
        const QString name = Text(state_.scene.objects[i].name);
        const QRectF box(bounds.left() + 44, y, QFontMetricsF(bold).horizontalAdvance(name) + 4,
                         16);
        canvas->fillRect(box, QColor(255, 255, 255, 200));
        canvas->setPen(ObjectColour(i));
        canvas->drawText(box, Qt::AlignCenter, name);
        y += 16;
    }
    canvas->restore();
}

// Draws what moves with time, on top of the still layer: the aids, the "now" line and each
// object's marker. It is called on every paint, whether the still part came from the cache or was
// drawn directly.
void WorldlinesScreen::drawNow(QPainter* canvas, const QRectF& bounds) const
{
    canvas->save();
    canvas->setRenderHint(QPainter::Antialiasing);
    const DiagramExtent& extent = state_.extent;
    const spacetime::FittedSquare fit = FittedTo(extent, bounds.width());
    const auto at = [&](double ct, double x) {
        return ToPointF(spacetime::WorldToPixel(ct, x, fit.origin, fit.frequency));
    };
    const double reach = 4 * extent.side();
    const std::size_t count = state_.scene.objects.size();
    QFont bold = diagram->font();
    bold.setPixelSize(kTextPixelSize);
    bold.setBold(true);

    // The aids, through the event where "now" meets the reference worldline.
    const Crossing& reference = state_.atNow[state_.scene.reference].middle;
    if (reference.met) {
        const SpacetimeEvent e = reference.inFrame;
        if (state_.settings.aids.simultaneity) {
            canvas->setPen(QPen(QColor::fromRgba(kDarkMagenta), 1, Qt::DotLine));
            // Each line rises line.slope in ct per unit of x, and runs reach units to either side
            // of the event.
            for (const SimultaneityLine& line : OtherFramesSimultaneity(state_))
                canvas->drawLine(QLineF(at(e.ct - reach * line.slope, e.x - reach),
                                        at(e.ct + reach * line.slope, e.x + reach)));
        }
        if (state_.settings.aids.lightCones) {
            QColor cone = QColor::fromRgba(kGoldenrod);
            canvas->setPen(QPen(cone, 1.2));
            // Light cone edges have slope ±1, so both run reach units in ct and x from the event.
            canvas->drawLine(QLineF(at(e.ct - reach, e.x - reach), at(e.ct + reach, e.x + reach)));
            canvas->drawLine(QLineF(at(e.ct - reach, e.x + reach), at(e.ct + reach, e.x - reach)));
        }
    }

    // "Now", and each object's marker where it meets it.
    const double now = state_.settings.now;
    canvas->setPen(QPen(QColor::fromRgba(kCrimson), 1.5, Qt::DashLine));
    // "Now" is a horizontal line at the pixel height of t = now.
    const double nowY = at(now, 0).y();
    canvas->drawLine(QLineF(bounds.left(), nowY, bounds.right(), nowY));
    canvas->setPen(QColor::fromRgba(kCrimson));
    canvas->setFont(bold);
    // Under the line, clear of the name of the x axis above it.
    canvas->drawText(QRectF(bounds.right() - 124, nowY + 2, 120, 14),
                     Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("now"));
    for (std::size_t i = 0; i < count; ++i) {
        const SceneObject& object = state_.scene.objects[i];
        const ObjectNow& here = state_.atNow[i];
        const QColor colour = ObjectColour(i);
        canvas->setPen(QPen(Qt::white, 1.5));
        canvas->setBrush(colour);
        switch (object.kind) {
        case ObjectKind::Clock:
            // A clock has a dot only where "now" crosses its worldline.
            if (here.middle.met)
                canvas->drawEllipse(at(here.middle.inFrame.ct, here.middle.inFrame.x), 5.5, 5.5);
            break;
        case ObjectKind::Rod:
            if (here.rear.met && here.front.met) {
                // Two rods meet "now" on the same line: each bar on its own side of it, so
                // that neither hides the other.
                const QPointF side(0, i % 2 == 0 ? -3 : 3);
                canvas->setPen(QPen(colour, 4, Qt::SolidLine, Qt::FlatCap));
                canvas->drawLine(QLineF(at(here.rear.inFrame.ct, here.rear.inFrame.x) + side,
                                        at(here.front.inFrame.ct, here.front.inFrame.x) + side));
                canvas->setPen(QPen(Qt::white, 1.5));
            }
            // Each end of the rod that "now" meets gets a dot, even when the other end is missing
            // and no bar is drawn.
            for (const Crossing* end : {&here.rear, &here.front})
                if (end->met)
                    canvas->drawEllipse(at(end->inFrame.ct, end->inFrame.x), 4.5, 4.5);
            break;
        case ObjectKind::Flash: {
            const QPointF burst = at(here.flashInFrame.ct, here.flashInFrame.x);
            // The burst is always marked. Its two fronts are marked on the "now" line only once it
            // has gone off.
            canvas->drawEllipse(burst, 4, 4);
            if (here.emitted)
                for (const double front : {here.leftFront, here.rightFront})
                    canvas->drawEllipse(at(now, front), 4, 4);
            break;
        }
        }
    }
    canvas->setBrush(Qt::NoBrush);
    canvas->restore();
}

// What a screen reader hears for the diagram: the frame, "now", and each object as its
// table row and marker say it.
QString WorldlinesScreen::diagramInWords() const
{
    // Written from the same rows and labels as the screen, so a screen reader hears what is shown.
    // It opens with the scenario, the frame and the time.
    QStringList sentences;
    sentences << QStringLiteral("%1 seen from %2, %3.")
                     .arg(Text(InfoOf(state_.settings.scenario).name),
                          Text(InfoOf(state_.settings.frame).name), Text(TimeText(state_)));
    const std::vector<ObjectRow> rows = TableRows(state_);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ObjectRow& row = rows[i];
        QString sentence = QStringLiteral("%1: v %2 c, γ %3, x %4 ly, clock %5, length %6.")
                               .arg(Text(row.object), Text(row.velocity), Text(row.gamma),
                                    Text(row.position), Text(row.clock), Text(row.length));
        // Reuses the text after ": " in the object's emission label, such as "t′ = 3 y", so this
        // is only as current as the last placeMarkerLabels.
        if (i < emissions.size() && !emissions[i]->text().isEmpty())
            sentence += QStringLiteral(" Goes off at %1.")
                            .arg(emissions[i]->text().section(QStringLiteral(": "), 1));
        sentences << sentence;
    }
    // The aids are named by the reference object through which drawNow draws them.
    if (state_.settings.aids.simultaneity)
        sentences << QStringLiteral("Lines of simultaneity of the other frames drawn through %1 "
                                    "at now.")
                         .arg(Text(state_.scene.objects[state_.scene.reference].name));
    if (state_.settings.aids.lightCones)
        sentences << QStringLiteral("Light cone drawn through %1 at now.")
                         .arg(Text(state_.scene.objects[state_.scene.reference].name));
    return sentences.join(QLatin1Char(' '));
}
