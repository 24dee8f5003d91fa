#pragma once

// The physics of the clocks, rods and twin paradox screen: the objects of a scenario as
// worldlines in the home frame S, seen from S or from the rest frame of any moving clock
// or rod, with a "now" that is a line of simultaneity of the viewing frame. Time is in
// years and distance in light-years, so c = 1 and an event's ct is its time in years.
// Plain C++ so that it can be tested without a window.
//
// The screen owns one WorldlinesState and hands it to the steps below; painting and the
// readouts only read it. Values are computed in long double, the 80-bit extended type, and
// stored as doubles.

#include "spacetime/EventPlacement.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace worldlines
{

// (ct, x) in one frame; with c = 1, ct is the time in years.
using spacetime::SpacetimeEvent;
// Points joined by straight lines, in the viewing frame.
using Polyline = std::vector<SpacetimeEvent>;

// ---------------------------------------------------------------------------------------
// What can be chosen

enum class Scenario { Dilation, Contraction, Simultaneity, Twins };

struct ScenarioInfo {
    Scenario scenario = Scenario::Dilation;
    std::string linkValue; // "dilation", "contraction", "simultaneity", "twins"
    std::string name;      // as the scenario list shows it
    std::string note;      // what to look at, for the note under the list
};
// In the order the scenario list shows them.
const std::vector<ScenarioInfo>& Scenarios();
const ScenarioInfo& InfoOf(Scenario scenario);

// Every scenario has a velocity; all but time dilation also have a length (L₀, d or D).
enum class Parameter { Length, Velocity };

// One slider of a scenario. Bounds and start are whole hundredths, the slider's step.
struct ParameterRange {
    Parameter parameter = Parameter::Velocity;
    std::string linkName; // "v", "L", "d", "D"
    std::string label;    // beside the slider: "β of Clock B"
    std::string unit;     // "c" or "ly"
    std::string role;     // in refusals: "the velocity of Clock B"
    long long minimumHundredths = 0;
    long long maximumHundredths = 0;
    long long startHundredths = 0;

    double minimum() const { return double(minimumHundredths) / 100.0; }
    double maximum() const { return double(maximumHundredths) / 100.0; }
    double start() const { return double(startHundredths) / 100.0; }
};
// The scenario's sliders in the order the screen shows them: the length first, if any.
std::vector<ParameterRange> ParametersOf(Scenario scenario);
std::optional<ParameterRange> FindParameter(Scenario scenario, Parameter parameter);

// S, or the rest frame of one segment of a moving clock or rod.
enum class ViewFrame { S, ClockB, MovingRod, Train, Outbound, Inbound };

struct FrameInfo {
    ViewFrame frame = ViewFrame::S;
    std::string linkValue; // "S", "B", "rod", "train", "outbound", "inbound"
    std::string name;      // as the frame list shows it: "S (home frame)" ...
    std::string within;    // in sentences: "in S", "in Clock B's frame" ...
};
// The frames a scenario can be seen from, S first.
std::vector<ViewFrame> FramesOf(Scenario scenario);
const FrameInfo& InfoOf(ViewFrame frame);

// The optional aids, off at start: lines of simultaneity of the scenario's other frames
// through an event, and light cones.
struct WorldlinesAids {
    bool simultaneity = false;
    bool lightCones = false;

    bool any() const { return simultaneity || lightCones; }
    bool operator==(const WorldlinesAids&) const = default;
};

// Everything the user sets, and all a link carries. Numbers are whole hundredths, as the
// sliders hold them; `now` is the time in the viewing frame.
struct WorldlinesSettings {
    Scenario scenario = Scenario::Dilation;
    double length = 0.0; // L₀, d or D; 0 in time dilation
    double beta = 0.6;
    ViewFrame frame = ViewFrame::S;
    double now = 0.0;
    WorldlinesAids aids;

    bool operator==(const WorldlinesSettings&) const = default;
};

// A scenario as it loads: its start parameters, seen from S, "now" at its first moment.
WorldlinesSettings StartSettings(Scenario scenario);

// ---------------------------------------------------------------------------------------
// The scenario built from the settings, in S

enum class ObjectKind { Clock, Rod, Flash };

// A straight piece of a worldline: the object passes `anchor` moving at `velocity` (a
// fraction of c) and is on this piece from S time `from` to `to`, either of which may be
// infinite for a worldline that has no first or last event. `properTimeAtAnchor` is what
// a clock on it reads at the anchor.
struct WorldlinePiece {
    SpacetimeEvent anchor;
    double velocity = 0.0;
    double from = 0.0;
    double to = 0.0;
    double properTimeAtAnchor = 0.0;
};

// The pieces in time order, each starting where the one before ends.
struct Worldline {
    std::vector<WorldlinePiece> pieces;
};

struct SceneObject {
    ObjectKind kind = ObjectKind::Clock;
    std::string name;
    // A clock: its worldline. A rod: its rear end and its front end (smaller and larger x
    // in S). A flash: none.
    std::vector<Worldline> lines;
    // A clock: its worldline again; a rod: its middle, which its x and the reference
    // event follow. Empty for a flash.
    Worldline middle;
    // A flash: where and when it goes off, in S.
    SpacetimeEvent flash;
};

// Which object piece a moving frame is the rest frame of.
struct FrameSource {
    ViewFrame frame = ViewFrame::S;
    std::size_t object = 0;
    std::size_t piece = 0;
};

struct Scene {
    std::vector<SceneObject> objects; // in the order the table lists them
    // The events the time range and the diagram are fitted to, in S.
    std::vector<SpacetimeEvent> keyEvents;
    // The object whose middle keeps its event when the frame changes.
    std::size_t reference = 0;
    std::vector<FrameSource> movingFrames;
};

Scene BuildScene(Scenario scenario, double length, double beta);

// ---------------------------------------------------------------------------------------
// The state a screen owns

// Where "now" meets one worldline.
struct Crossing {
    bool met = false;
    bool beforeStart = false; // "now" comes before the worldline's first event
    SpacetimeEvent inS;
    SpacetimeEvent inFrame;  // (t′, x′)
    double velocity = 0.0;   // in the viewing frame
    double properTime = 0.0; // the reading of a clock on this worldline
    std::size_t piece = 0;   // the piece met: the later one at a joint
};

// One object at "now", in the viewing frame.
struct ObjectNow {
    // A clock: the clock; a rod: its middle.
    Crossing middle;
    // A rod: its ends.
    Crossing rear;
    Crossing front;
    // A flash: whether it has gone off, its event in the viewing frame and the x′ of its
    // two light fronts (left, right).
    bool emitted = false;
    SpacetimeEvent flashInFrame;
    double leftFront = 0.0;
    double rightFront = 0.0;
};

// The time slider's range in the viewing frame, whole hundredths.
struct TimeRange {
    long long lowHundredths = 0;
    long long highHundredths = 0;

    double low() const { return double(lowHundredths) / 100.0; }
    double high() const { return double(highHundredths) / 100.0; }
};

// The square of the viewing frame the diagram shows, equal scales on both axes.
struct DiagramExtent {
    double xMin = 0.0;
    double xMax = 1.0;
    double tMin = 0.0;
    double tMax = 1.0;

    double side() const { return xMax - xMin; }
};

struct WorldlinesState {
    WorldlinesSettings settings;

    // Rebuilt from the settings by every step.
    Scene scene;
    double frameBeta = 0.0; // the viewing frame's velocity relative to S
    double frameGamma = 1.0;
    TimeRange range;
    DiagramExtent extent;
    // Every object's worldlines in the viewing frame as polylines of (t′, x′), as far as
    // the extent reaches in time; a flash: its two light rays.
    std::vector<std::vector<Polyline>> drawn;
    std::vector<ObjectNow> atNow; // one per object
    // The event the last frame change kept, exactly, for as long as "now" stays where that
    // change put it: switching back and forth then returns to the same hundredths instead
    // of drifting by a rounding each time.
    std::optional<SpacetimeEvent> keptEvent;
};

// ---------------------------------------------------------------------------------------
// Steps: control -> state

// Time dilation as it loads.
void StartStep(WorldlinesState& state);
// Loads a scenario with its start settings.
void ScenarioStep(WorldlinesState& state, Scenario scenario);
// A slider value (snapped to hundredths and clamped) for one of the scenario's
// parameters; the scenario is rebuilt at once and "now" kept, clamped to the new range.
// A parameter the scenario lacks changes nothing.
void ParameterStep(WorldlinesState& state, Parameter parameter, double value);
// Keeps the event where "now" meets the reference worldline: "now" becomes its t′ in the
// new frame, to hundredths, clamped to the new range. A frame the scenario lacks changes
// nothing.
void FrameStep(WorldlinesState& state, ViewFrame frame);
// "Now" from the time slider: snapped to hundredths and clamped to the range.
void TimeStep(WorldlinesState& state, double now);
// Settings already checked (a link's): adopted whole, "now" clamped to the range.
void SettingsStep(WorldlinesState& state, const WorldlinesSettings& settings);

// A slider's rounding: to the nearest hundredth, as the time and parameter sliders snap.
double SnappedToHundredths(double value);

// Play: "now" `elapsedSeconds` of the wall clock after play started at `startNow`, at one
// year per second, in whole hundredths and never past the end of the range.
double PlayedTime(const WorldlinesState& state, double startNow, double elapsedSeconds);
bool AtEnd(const WorldlinesState& state);

// ---------------------------------------------------------------------------------------
// Readouts

// A table row in the viewing frame at "now", as the cells show it.
struct ObjectRow {
    std::string object;
    std::string velocity; // v (c)
    std::string gamma;    // γ
    std::string position; // x (ly)
    std::string clock;    // clock τ (y)
    std::string length;   // length (ly)
};
std::vector<ObjectRow> TableRows(const WorldlinesState& state);
// The column heads of the table.
std::vector<std::string> TableHeadings();

// "t = 5.00 y" in S, "t′ = 4.00 y" in a moving frame.
std::string TimeText(const WorldlinesState& state);
// A parameter value as its slider shows it: "0.60".
std::string ParameterText(double value);
// What the marker of an object shows beside it: a clock's reading ("4.00 y"); empty for
// the others and where "now" does not meet the clock.
std::string MarkerText(const WorldlinesState& state, std::size_t object);

// A typed value checked against its range, or the reason it is refused.
struct TypedValue {
    std::optional<double> value; // snapped to hundredths
    std::string refusal;
};
// A parameter typed beside its slider.
TypedValue ReadTypedParameter(const WorldlinesState& state, Parameter parameter,
                              std::string_view typed);
// A time typed into the time field: a number, or the field's own "t = 5.00 y" edited.
TypedValue ReadTypedTime(const WorldlinesState& state, std::string_view typed);
// Why a value is out of range, as the refusals of typed values and links say it: "the
// velocity of Clock B lies between 0 and 0.99.", "the time t′ in the outbound frame lies
// between 0 and 16.67 y."
std::string ParameterRangeText(const ParameterRange& allowed);
std::string TimeRangeText(const WorldlinesState& state);

// ---------------------------------------------------------------------------------------
// The diagram

// An event given in S, in the viewing frame, and back.
SpacetimeEvent ToViewFrame(const WorldlinesState& state, const SpacetimeEvent& inS);
SpacetimeEvent ToHomeFrame(const WorldlinesState& state, const SpacetimeEvent& inFrame);

// The scenario's key events in the viewing frame.
std::vector<SpacetimeEvent> KeyEventsInFrame(const WorldlinesState& state);

// The proper time between tick marks: the smallest of 0.5, 1, 2, 5, 10, 20, 50 ... y that
// keeps the ticks of every clock at least 12 px apart on a diagram drawn at
// `pixelsPerYear`.
double ProperTimeTickStep(const WorldlinesState& state, double pixelsPerYear);

struct ProperTimeTick {
    std::size_t object = 0;
    SpacetimeEvent at; // in the viewing frame
    double properTime = 0.0;
    std::string text; // "1", "1.5"
};
// Every clock's ticks that lie on its drawn worldline.
std::vector<ProperTimeTick> ProperTimeTicks(const WorldlinesState& state, double step);

// A line of simultaneity of another frame of the scenario, drawn in the viewing frame
// through an event: t′ − t′ₑ = slope (x′ − x′ₑ), the slope being that frame's velocity
// relative to the viewing frame.
struct SimultaneityLine {
    ViewFrame frame = ViewFrame::S;
    double slope = 0.0;
};
std::vector<SimultaneityLine> OtherFramesSimultaneity(const WorldlinesState& state);

} // namespace worldlines
