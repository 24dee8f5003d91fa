/*
 * Models the clocks, rods and twin paradox screen. BuildScene lays out each scenario in the home
 * frame S as clocks, rods and flashes on piecewise straight worldlines. Rebuild derives, in a
 * fixed order, the viewing frame's boost, the range of "now" in hundredths, a square diagram
 * extent, the drawn lines and where each object meets "now". Each step function changes the
 * settings and then rebuilds. TimeStep only redoes the "now" crossings, and FrameStep keeps the
 * event "now" stood on across a change of frame. The rest formats table cells, ranges and typed
 * values, and computes clock ticks and other frames' lines of equal time; inner arithmetic runs in
 * long double.
 */
#include "worldlines/WorldlinesModel.h"

#include "common/DisplayFormats.h"
#include "common/TypedNumber.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace worldlines
{

namespace
{

using Extended = long double;

// Marks a worldline piece without an end; the code tests piece ends with isinf rather than
// comparing them.
constexpr double kForever = std::numeric_limits<double>::infinity();
// "Now" within this of a joint meets the later piece, within this of a worldline's first
// or last event still meets it.
constexpr Extended kJointTolerance = 1e-9L;
// The diagram leaves this share of its side free beyond the fitted events on every side,
// so that no marker sits on the frame of the plot.
constexpr Extended kExtentMargin = 0.05L;
// Ticks along a clock's worldline are kept at least this many pixels apart on screen; see
// ProperTimeTickStep.
constexpr Extended kMinimumTickSpacingPx = 12.0L;
// Upper bound on ticks in one visible piece; ProperTimeTicks gives a piece that would need more no
// ticks at all.
constexpr Extended kMostTicksPerPiece = 100000.0L;
// The key events of time dilation and length contraction span ten years of S.
constexpr Extended kObservedYears = 10.0L;

// Shown in a table cell that does not apply to an object, such as a clock reading for a rod.
const char* const kNotApplicable = "—";
// Shown for an object whose worldline starts later than "now", or for a flash not yet emitted.
const char* const kNotYet = "not yet";

Extended GammaOf(Extended beta)
{
    // The sliders stop at β = 0.99, where γ is about 7.09; at |β| ≥ 1 the square root would be of
    // zero or less.
    return 1.0L / std::sqrt(1.0L - beta * beta);
}

// Two decimals, and never "-0.00": a position that is zero up to rounding reads as zero.
std::string Fixed2(Extended value)
{
    std::string text = FormatFixed(value, 7, 2);
    // "-0.00" (or "-0,00") holds nothing but signs, zeros and separators, so its minus is dropped;
    // "-0.01" keeps its minus because of its "1".
    if (!text.empty() && text.front() == '-' && text.find_first_not_of("-0.,") == std::string::npos)
        text.erase(0, 1);
    return text;
}

// A bound in a sentence: a true minus sign, no trailing zeros ("−1.15", "0.5", "4").
std::string BoundText(long long hundredths)
{
    // The magnitude is taken in unsigned arithmetic, so even the most negative long long has one.
    const unsigned long long size =
        hundredths < 0 ? 0ULL - static_cast<unsigned long long>(hundredths) : hundredths;
    std::string text = (hundredths < 0 ? "\u2212" : "") + std::to_string(size / 100);
    if (const unsigned long long cents = size % 100; cents != 0) {
        // Cents keep their leading zero and lose a trailing one: 5 gives "0.05", 50 gives "0.5",
        // 400 gives "4" and −115 gives "−1.15".
        text += cents < 10 ? ".0" : ".";
        text += std::to_string(cents % 10 == 0 ? cents / 10 : cents);
    }
    return text;
}

long long ClampHundredths(double value, long long low, long long high)
{
    // Clamped before rounding, so llround only sees values between the bounds; 1.5 against the
    // bounds 0 and 99 gives 99.
    const double clamped = std::clamp(value * 100.0, double(low), double(high));
    return std::llround(clamped);
}

// ---------------------------------------------------------------------------------------
// Lorentz transformation between S and a frame moving at beta

struct Boost {
    // The defaults β = 0 and γ = 1 are the identity, which StartSettings uses to measure the range
    // in S.
    Extended beta = 0;
    Extended gamma = 1;

    // Units have c = 1, so ct and x are in years and light-years. With β = 0.6 and γ = 1.25, the
    // event (10, 6) becomes t′ = 1.25·(10 − 3.6) = 8 and x′ = 0: Clock B at ten years of S reads
    // eight in its own frame.
    SpacetimeEvent Forward(const SpacetimeEvent& e) const
    {
        const Extended t = e.ct;
        const Extended x = e.x;
        return {double(gamma * (t - beta * x)), double(gamma * (x - beta * t))};
    }
    Extended TimeOf(Extended t, Extended x) const { return gamma * (t - beta * x); }
    // The inverse of Forward, with β's sign reversed.
    SpacetimeEvent Backward(const SpacetimeEvent& e) const
    {
        const Extended t = e.ct;
        const Extended x = e.x;
        return {double(gamma * (t + beta * x)), double(gamma * (x + beta * t))};
    }
    // A velocity in S as seen from this frame.
    Extended Velocity(Extended u) const { return (u - beta) / (1 - u * beta); }
};

// Built from the frame velocity and γ stored on the state, so it matches the current frame only
// once Rebuild has set them.
Boost BoostOf(const WorldlinesState& state)
{
    return {state.frameBeta, state.frameGamma};
}

// ---------------------------------------------------------------------------------------
// Pieces of worldlines in S

Extended XAt(const WorldlinePiece& piece, Extended t)
{
    // The piece's line is extended through its anchor at its velocity, whatever its from and to.
    return Extended(piece.anchor.x) + Extended(piece.velocity) * (t - piece.anchor.ct);
}

Extended ProperTimeAt(const WorldlinePiece& piece, Extended t)
{
    const Extended u = piece.velocity;
    // Proper time grows at √(1 − u²) per year of S: at u = 0.6 that is 0.8, so ten years of S add
    // eight to the clock.
    return Extended(piece.properTimeAtAnchor) + (t - piece.anchor.ct) * std::sqrt(1 - u * u);
}

// The S time at which the piece's line (extended both ways) is at t′ in the frame.
Extended TimeWhere(const WorldlinePiece& piece, const Boost& boost, Extended tPrime)
{
    // On the line x = offset + u·t, t′ = γ(t − β·x) rearranges to t = (t′/γ + β·offset)/(1 − β·u),
    // which is what is returned.
    const Extended u = piece.velocity;
    const Extended offset = Extended(piece.anchor.x) - u * piece.anchor.ct;
    return (tPrime / boost.gamma + boost.beta * offset) / (1 - boost.beta * u);
}

// The frame's time at the point where the piece stands at S time t.
Extended FrameTimeAt(const WorldlinePiece& piece, const Boost& boost, Extended t)
{
    return boost.TimeOf(t, XAt(piece, t));
}

// Scans every piece and keeps the last one whose span of frame time contains "now". When none
// does, met stays false, and beforeStart is set only when "now" is earlier than a finite start of
// the first piece; after a finite last end, both flags stay false.
Crossing CrossingAt(const Worldline& line, const Boost& boost, Extended now)
{
    Crossing crossing;
    if (line.pieces.empty())
        return crossing;
    std::optional<std::size_t> met;
    for (std::size_t i = 0; i < line.pieces.size(); ++i) {
        const WorldlinePiece& piece = line.pieces[i];
        const bool afterFrom = std::isinf(piece.from) ||
                               now >= FrameTimeAt(piece, boost, piece.from) - kJointTolerance;
        const bool beforeTo =
            std::isinf(piece.to) || now <= FrameTimeAt(piece, boost, piece.to) + kJointTolerance;
        // Every piece is later than the one before, so the last that matches is the later
        // piece at a joint.
        if (afterFrom && beforeTo)
            met = i;
    }
    if (!met) {
        const WorldlinePiece& first = line.pieces.front();
        crossing.beforeStart =
            !std::isinf(first.from) && now < FrameTimeAt(first, boost, first.from);
        return crossing;
    }
    const WorldlinePiece& piece = line.pieces[*met];
    // The tolerance admits a "now" slightly outside the piece, so the S time is pulled back within
    // the piece's ends.
    Extended t = TimeWhere(piece, boost, now);
    // Within the tolerance of an end, the end itself.
    if (!std::isinf(piece.from))
        t = std::max(t, Extended(piece.from));
    if (!std::isinf(piece.to))
        t = std::min(t, Extended(piece.to));
    crossing.met = true;
    crossing.piece = *met;
    crossing.inS = {double(t), double(XAt(piece, t))};
    crossing.inFrame = boost.Forward(crossing.inS);
    // Reported in the viewing frame by relativistic velocity addition, not as the velocity in S.
    crossing.velocity = double(boost.Velocity(piece.velocity));
    crossing.properTime = double(ProperTimeAt(piece, t));
    return crossing;
}

// The S times between which a piece lies inside [tLow, tHigh] of the frame, if it does.
std::optional<std::pair<Extended, Extended>>
VisibleSpan(const WorldlinePiece& piece, const Boost& boost, Extended tLow, Extended tHigh)
{
    // Later frame time maps to later S time along the piece because 1 − β·u stays positive for
    // speeds below light, so the two bounds give the span's ends in order.
    const Extended from = std::max(Extended(piece.from), TimeWhere(piece, boost, tLow));
    const Extended to = std::min(Extended(piece.to), TimeWhere(piece, boost, tHigh));
    // Also catches a NaN bound, because every comparison with NaN is false.
    if (!(from <= to))
        return std::nullopt;
    return std::make_pair(from, to);
}

// Proper time at the anchor defaults to zero, as for a clock that starts at the origin.
WorldlinePiece Piece(SpacetimeEvent anchor, Extended velocity, double from, double to,
                     Extended properTime = 0)
{
    return {anchor, double(velocity), from, to, double(properTime)};
}

Worldline Line(std::initializer_list<WorldlinePiece> pieces)
{
    return {std::vector<WorldlinePiece>(pieces)};
}

SceneObject Clock(std::string name, Worldline line)
{
    // A clock's middle is its single worldline, which CrossingAt and the tick code read.
    SceneObject object;
    object.kind = ObjectKind::Clock;
    object.name = std::move(name);
    object.lines = {line};
    object.middle = std::move(line);
    return object;
}

// A rod whose middle passes (0, middleX) at beta, `length` long in S.
SceneObject Rod(std::string name, Extended middleX, Extended length, Extended beta)
{
    // Its two ends and its middle share the velocity and run without end both ways. For the moving
    // rod BuildScene passes L₀/γ, so at L₀ = 2 and β = 0.6 it is 1.6 long in S.
    SceneObject object;
    object.kind = ObjectKind::Rod;
    object.name = std::move(name);
    const auto end = [&](Extended x) {
        return Line({Piece({0.0, double(x)}, beta, -kForever, kForever)});
    };
    object.lines = {end(middleX - length / 2), end(middleX + length / 2)};
    object.middle = end(middleX);
    return object;
}

// A flash has no worldline; only its event is kept, and its light is derived from that event in
// DrawnLines and ObjectAt.
SceneObject Flash(std::string name, SpacetimeEvent at)
{
    SceneObject object;
    object.kind = ObjectKind::Flash;
    object.name = std::move(name);
    object.flash = at;
    return object;
}

// ---------------------------------------------------------------------------------------
// What can be chosen

const std::vector<FrameInfo>& Frames()
{
    // Each entry holds the frame, its link value, a label, and the phrase that TimeRangeText puts
    // after the name of the time.
    static const std::vector<FrameInfo> frames{
        {ViewFrame::S, "S", "S (home frame)", "in S"},
        {ViewFrame::ClockB, "B", "Clock B's frame", "in Clock B's frame"},
        {ViewFrame::MovingRod, "rod", "Moving rod's frame", "in the moving rod's frame"},
        {ViewFrame::Train, "train", "Train's frame", "in the train's frame"},
        {ViewFrame::Outbound, "outbound", "Outbound frame (travelling twin)",
         "in the outbound frame"},
        {ViewFrame::Inbound, "inbound", "Inbound frame (travelling twin)", "in the inbound frame"},
    };
    return frames;
}

// The velocity of the piece a frame is named after; in the twin paradox the inbound frame takes
// piece 1, at −β. S, and any frame not listed, gets 0.
Extended FrameBeta(const Scene& scene, ViewFrame frame)
{
    for (const FrameSource& source : scene.movingFrames) {
        if (source.frame == frame)
            return scene.objects[source.object].middle.pieces[source.piece].velocity;
    }
    return 0;
}

// Answers from FramesOf, so it follows that function's lists of frames.
bool Offers(Scenario scenario, ViewFrame frame)
{
    const std::vector<ViewFrame> frames = FramesOf(scenario);
    return std::find(frames.begin(), frames.end(), frame) != frames.end();
}

// ---------------------------------------------------------------------------------------
// Rebuilding the state

TimeRange RangeOf(const Scene& scene, const Boost& boost)
{
    // Low and high are the earliest and latest key events in the viewing frame's time, which
    // differ between frames.
    Extended low = std::numeric_limits<Extended>::infinity();
    Extended high = -low;
    for (const SpacetimeEvent& e : scene.keyEvents) {
        const Extended t = boost.TimeOf(e.ct, e.x);
        low = std::min(low, t);
        high = std::max(high, t);
    }
    // To the nearest hundredth: the slider holds hundredths, and an event that falls
    // between two of them is shown at the nearer one.
    return {std::llround(low * 100), std::llround(high * 100)};
}

DiagramExtent ExtentOf(const Scene& scene, const Boost& boost, const TimeRange& range)
{
    std::vector<SpacetimeEvent> fitted;
    for (const SpacetimeEvent& e : scene.keyEvents)
        fitted.push_back(boost.Forward(e));
    // Where clocks and rods stand at the first and last moment, so that no marker leaves
    // the diagram while "now" runs.
    for (const SceneObject& object : scene.objects) {
        for (const Worldline& line : object.lines) {
            for (const double t : {range.low(), range.high()}) {
                const Crossing crossing = CrossingAt(line, boost, t);
                if (crossing.met)
                    fitted.push_back(crossing.inFrame);
            }
        }
    }
    Extended xMin = std::numeric_limits<Extended>::infinity();
    Extended xMax = -xMin;
    Extended tMin = xMin;
    Extended tMax = -xMin;
    for (const SpacetimeEvent& e : fitted) {
        xMin = std::min(xMin, Extended(e.x));
        xMax = std::max(xMax, Extended(e.x));
        tMin = std::min(tMin, Extended(e.ct));
        tMax = std::max(tMax, Extended(e.ct));
    }
    Extended side = std::max(xMax - xMin, tMax - tMin);
    // A single point, or no events at all, would give a side of zero or negative infinity; a side
    // of 1 is used instead.
    if (!(side > 0))
        side = 1;
    side *= 1 + 2 * kExtentMargin;
    const Extended xMiddle = (xMin + xMax) / 2;
    const Extended tMiddle = (tMin + tMax) / 2;
    return {double(xMiddle - side / 2), double(xMiddle + side / 2), double(tMiddle - side / 2),
            double(tMiddle + side / 2)};
}

std::vector<Polyline> DrawnLines(const SceneObject& object, const Boost& boost,
                                 const DiagramExtent& extent)
{
    std::vector<Polyline> drawn;
    // A flash is drawn as its two light rays at 45°, from its event in the frame up to the top
    // edge; a flash at or above the top is not drawn.
    if (object.kind == ObjectKind::Flash) {
        const SpacetimeEvent at = boost.Forward(object.flash);
        const Extended rise = Extended(extent.tMax) - at.ct;
        if (rise > 0) {
            drawn.push_back({at, {extent.tMax, double(at.x - rise)}});
            drawn.push_back({at, {extent.tMax, double(at.x + rise)}});
        }
        return drawn;
    }
    // Each piece is clipped to the extent's time span, and the visible pieces of one worldline are
    // joined into one polyline.
    for (const Worldline& line : object.lines) {
        Polyline points;
        for (const WorldlinePiece& piece : line.pieces) {
            const auto span = VisibleSpan(piece, boost, extent.tMin, extent.tMax);
            if (!span)
                continue;
            const SpacetimeEvent from =
                boost.Forward({double(span->first), double(XAt(piece, span->first))});
            const SpacetimeEvent to =
                boost.Forward({double(span->second), double(XAt(piece, span->second))});
            // Pieces meet at their joints; the joint is drawn once.
            if (points.empty())
                points.push_back(from);
            points.push_back(to);
        }
        // A worldline with fewer than two visible points is left out of the drawing.
        if (points.size() >= 2)
            drawn.push_back(std::move(points));
    }
    return drawn;
}

// Clocks and rods use CrossingAt, rods for each of their ends as well; a flash's light fronts sit
// at the flash's x ± (now − flash time).
ObjectNow ObjectAt(const SceneObject& object, const Boost& boost, Extended now)
{
    ObjectNow at;
    switch (object.kind) {
    case ObjectKind::Clock:
        at.middle = CrossingAt(object.middle, boost, now);
        break;
    case ObjectKind::Rod:
        at.middle = CrossingAt(object.middle, boost, now);
        at.rear = CrossingAt(object.lines[0], boost, now);
        at.front = CrossingAt(object.lines[1], boost, now);
        break;
    case ObjectKind::Flash: {
        at.flashInFrame = boost.Forward(object.flash);
        const Extended since = now - at.flashInFrame.ct;
        at.emitted = since >= -kJointTolerance;
        // Before emission both fronts sit at the flash itself, so the distance run is never
        // negative.
        const Extended run = std::max(since, Extended(0));
        at.leftFront = double(at.flashInFrame.x - run);
        at.rightFront = double(at.flashInFrame.x + run);
        break;
    }
    }
    return at;
}

// atNow is rebuilt with one entry per scene object, in the same order, which TableRows and
// MarkerText index by.
void NowStep(WorldlinesState& state)
{
    const Boost boost = BoostOf(state);
    state.atNow.clear();
    for (const SceneObject& object : state.scene.objects)
        state.atNow.push_back(ObjectAt(object, boost, state.settings.now));
}

void ClampNow(WorldlinesState& state)
{
    // A NaN "now" starts at the range's low end; any other value is snapped onto the range's
    // hundredths.
    const double now = std::isnan(state.settings.now) ? state.range.low() : state.settings.now;
    state.settings.now =
        double(ClampHundredths(now, state.range.lowHundredths, state.range.highHundredths)) / 100.0;
}

// Everything that follows from the scenario, its parameters and the frame.
void Rebuild(WorldlinesState& state)
{
    // FrameStep sets keptEvent again after its own rebuild; every other rebuild forgets it.
    state.keptEvent.reset();
    WorldlinesSettings& settings = state.settings;
    // A frame the scenario does not offer, as may come in with new settings, falls back to S.
    if (!Offers(settings.scenario, settings.frame))
        settings.frame = ViewFrame::S;
    // The order matters: the boost needs the scene, the range needs the boost, the extent needs
    // the range, the drawing needs the extent, and the clamp of "now" needs the range.
    state.scene = BuildScene(settings.scenario, settings.length, settings.beta);
    const Extended beta = FrameBeta(state.scene, settings.frame);
    state.frameBeta = double(beta);
    state.frameGamma = double(GammaOf(beta));
    const Boost boost = BoostOf(state);
    state.range = RangeOf(state.scene, boost);
    state.extent = ExtentOf(state.scene, boost, state.range);
    state.drawn.clear();
    for (const SceneObject& object : state.scene.objects)
        state.drawn.push_back(DrawnLines(object, boost, state.extent));
    ClampNow(state);
    NowStep(state);
}

// Only spaces and tabs are trimmed.
std::string_view Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// A typed number, checked against [low, high] hundredths; `range` says why in a refusal.
TypedValue CheckedTyped(std::string_view shown, std::string_view number, long long low,
                        long long high, const std::string& range)
{
    // Refusals quote the trimmed text as shown, even when only part of it is read as the number,
    // as for times.
    TypedValue result;
    const std::string quoted = "\u201c" + std::string(shown) + "\u201d";
    const TypedNumber read = ReadTypedNumber(number);
    switch (read.problem) {
    case TypedNumberProblem::None:
        break;
    // An empty entry answers with the whole range sentence after "A number is needed:".
    case TypedNumberProblem::Empty:
        result.refusal = "A number is needed: " + range;
        return result;
    case TypedNumberProblem::NotANumber:
        result.refusal = quoted + " is not a number.";
        return result;
    case TypedNumberProblem::NotFinite:
        result.refusal = quoted + " is not a finite number.";
        return result;
    case TypedNumberProblem::TooLarge:
        result.refusal = quoted + ": " + range;
        return result;
    }
    // The bounds are the doubles nearest to their decimals, as the typed value is, so a
    // value typed as a bound is taken.
    if (read.value < double(low) / 100.0 || read.value > double(high) / 100.0) {
        result.refusal = quoted + ": " + range;
        return result;
    }
    // Snapped to hundredths, then clamped to the bounds in hundredths: a typed "0.6" becomes 60
    // hundredths and so 0.6.
    result.value = double(ClampHundredths(SnappedToHundredths(read.value), low, high)) / 100.0;
    return result;
}

} // namespace

// ---------------------------------------------------------------------------------------

const std::vector<ScenarioInfo>& Scenarios()
{
    // The order of this list is the order of index that the link reader maps ReadChoice answers
    // through.
    static const std::vector<ScenarioInfo> scenarios{
        {Scenario::Dilation, "dilation", "Time dilation",
         "Clock B passes Clock A at t = 0, both reading zero, and moves on at β. Run “now” in "
         "S and compare the readings: B's ticks are spread out by the factor γ. Then look "
         "from B's frame, where A is the moving clock and A's ticks are the spread-out ones."},
        {Scenario::Contraction, "contraction", "Length contraction",
         "Two rods of the same rest length L₀ have their middles together at t = 0; one moves "
         "at β. A rod's length in a frame is the distance between where its two ends cross "
         "“now”: in S the moving rod is the short one. In the moving rod's frame the other "
         "rod is short, by the same factor γ."},
        {Scenario::Simultaneity, "simultaneity", "Simultaneity",
         "Two flashes go off at t = 0 in S, just as the ends of a passing train reach them. "
         "In S they are simultaneous and the train merely runs towards the light of the front "
         "one. In the train's frame the front flash goes off first: tilt “now” by changing "
         "the frame and see the rear flash read “not yet”."},
        {Scenario::Twins, "twins", "Twin paradox",
         "The travelling twin flies to a point D away at β and back; the Earth twin stays "
         "home. At the reunion the traveller's clock is behind. Stop at the turnaround and "
         "switch between the outbound and inbound frames: the traveller's “now” swings, and "
         "the Earth twin's reading jumps forward."},
    };
    return scenarios;
}

// A value missing from the table throws invalid_argument rather than returning a default.
const ScenarioInfo& InfoOf(Scenario scenario)
{
    for (const ScenarioInfo& info : Scenarios()) {
        if (info.scenario == scenario)
            return info;
    }
    throw std::invalid_argument("unknown scenario");
}

// Velocities range up to 0.99; lengths run from 0.50 and start at 2.00, the turnaround distance at
// 4.00. The twin paradox's velocity starts its range at 0.10, which keeps β above zero where
// BuildScene divides by it for the turnaround time.
std::vector<ParameterRange> ParametersOf(Scenario scenario)
{
    const auto velocity = [](const char* label, const char* role, long long minimum,
                             long long start) {
        return ParameterRange{Parameter::Velocity, "v", label, "c", role, minimum, 99, start};
    };
    const auto length = [](const char* name, const char* label, const char* role,
                           long long maximum) {
        return ParameterRange{Parameter::Length, name, label, "ly", role, 50, maximum, 200};
    };
    switch (scenario) {
    case Scenario::Dilation:
        return {velocity("β of Clock B", "the velocity of Clock B", 0, 60)};
    case Scenario::Contraction:
        return {length("L", "Rest length L₀", "the rest length L₀ of the rods", 400),
                velocity("β of the moving rod", "the velocity of the moving rod", 0, 60)};
    case Scenario::Simultaneity:
        return {length("d", "Flashes at x = ±d", "the distance d of the flashes", 400),
                velocity("β of the train", "the velocity of the train", 0, 50)};
    case Scenario::Twins: {
        ParameterRange distance =
            length("D", "Distance D of the turnaround", "the distance D of the turnaround", 1000);
        distance.startHundredths = 400;
        return {distance, velocity("β of the travelling twin",
                                   "the velocity of the travelling twin", 10, 80)};
    }
    }
    return {};
}

std::optional<ParameterRange> FindParameter(Scenario scenario, Parameter parameter)
{
    for (const ParameterRange& allowed : ParametersOf(scenario)) {
        if (allowed.parameter == parameter)
            return allowed;
    }
    return std::nullopt;
}

// S comes first for every scenario; only the twin paradox offers two moving frames.
std::vector<ViewFrame> FramesOf(Scenario scenario)
{
    switch (scenario) {
    case Scenario::Dilation:
        return {ViewFrame::S, ViewFrame::ClockB};
    case Scenario::Contraction:
        return {ViewFrame::S, ViewFrame::MovingRod};
    case Scenario::Simultaneity:
        return {ViewFrame::S, ViewFrame::Train};
    case Scenario::Twins:
        return {ViewFrame::S, ViewFrame::Outbound, ViewFrame::Inbound};
    }
    return {ViewFrame::S};
}

const FrameInfo& InfoOf(ViewFrame frame)
{
    for (const FrameInfo& info : Frames()) {
        if (info.frame == frame)
            return info;
    }
    throw std::invalid_argument("unknown frame");
}

// Parameters start at their slider starts, and "now" at the start of S's range, measured with the
// identity boost.
WorldlinesSettings StartSettings(Scenario scenario)
{
    WorldlinesSettings settings;
    settings.scenario = scenario;
    for (const ParameterRange& allowed : ParametersOf(scenario)) {
        if (allowed.parameter == Parameter::Velocity)
            settings.beta = allowed.start();
        else
            settings.length = allowed.start();
    }
    const Scene scene = BuildScene(scenario, settings.length, settings.beta);
    settings.now = RangeOf(scene, Boost{}).low();
    return settings;
}

Scene BuildScene(Scenario scenario, double length, double beta)
{
    Scene scene;
    // Length is in light-years and β in units of c.
    const Extended b = beta;
    const Extended gamma = GammaOf(b);
    switch (scenario) {
    case Scenario::Dilation:
        scene.objects = {
            Clock("Clock A", Line({Piece({0, 0}, 0, 0, kForever)})),
            Clock("Clock B", Line({Piece({0, 0}, b, 0, kForever)})),
        };
        // For time dilation the key events are the meeting at the origin, Clock A at ten years,
        // and Clock B ten years of S later at x = 10β.
        scene.keyEvents = {{0, 0},
                           {double(kObservedYears), 0},
                           {double(kObservedYears), double(b * kObservedYears)}};
        // reference names the object whose meeting with "now" FrameStep keeps; here it is Clock B.
        scene.reference = 1;
        scene.movingFrames = {{ViewFrame::ClockB, 1, 0}};
        break;
    case Scenario::Contraction: {
        const Extended rest = length;
        // The moving rod is drawn shortened by 1/γ in S, so its rest length equals that of the rod
        // at rest.
        scene.objects = {Rod("Moving rod", 0, rest / gamma, b), Rod("Rod at rest", 0, rest, 0)};
        scene.keyEvents = {{0, 0},
                           {double(kObservedYears), 0},
                           {double(kObservedYears), double(b * kObservedYears)}};
        scene.reference = 0;
        scene.movingFrames = {{ViewFrame::MovingRod, 0, 0}};
        break;
    }
    case Scenario::Simultaneity: {
        const Extended d = length;
        scene.objects = {Flash("Rear flash", {0, double(-d)}), Flash("Front flash", {0, length}),
                         Rod("Train", 0, 2 * d, b)};
        // The train's middle meets the front flash's light, then the rear flash's.
        const Extended frontMeeting = d / (1 + b);
        const Extended rearMeeting = d / (1 - b);
        scene.keyEvents = {{0, double(-d)},
                           {0, length},
                           {double(frontMeeting), double(b * frontMeeting)},
                           {double(rearMeeting), double(b * rearMeeting)}};
        scene.reference = 2;
        scene.movingFrames = {{ViewFrame::Train, 2, 0}};
        break;
    }
    case Scenario::Twins: {
        const Extended distance = length;
        // With D = 4 and β = 0.8: the turnaround comes at 5 and the reunion at 10. With γ = 5/3
        // each leg takes 3 years of proper time, so the traveller reads 6 against the Earth twin's
        // 10.
        const Extended turn = distance / b;
        const Extended reunion = 2 * turn;
        const Extended travelled = turn / gamma; // the traveller's proper time each way
        scene.objects = {
            Clock("Earth twin", Line({Piece({0, 0}, 0, 0, kForever)})),
            // After the reunion the twins stay together, so "now" a moment later in a
            // travelling frame still finds the traveller.
            Clock("Travelling twin",
                  Line({Piece({0, 0}, b, 0, double(turn)),
                        Piece({double(turn), length}, -b, double(turn), double(reunion), travelled),
                        Piece({double(reunion), 0}, 0, double(reunion), kForever, 2 * travelled)})),
        };
        scene.keyEvents = {{0, 0}, {double(turn), length}, {double(reunion), 0}};
        scene.reference = 1;
        // The outbound and inbound frames are those of the traveller's first and second pieces.
        scene.movingFrames = {{ViewFrame::Outbound, 1, 0}, {ViewFrame::Inbound, 1, 1}};
        break;
    }
    }
    return scene;
}

// ---------------------------------------------------------------------------------------

double SnappedToHundredths(double value)
{
    // As the sliders snap: the step count divided by the exact reciprocal of the step, so
    // that the result is the double nearest to the decimal; + 0.0 turns -0 into 0.
    return std::round(value / 0.01) / 100.0 + 0.0;
}

// Opens on time dilation at its start settings, with a full rebuild.
void StartStep(WorldlinesState& state)
{
    state.settings = StartSettings(Scenario::Dilation);
    Rebuild(state);
}

// Every parameter, the frame and "now" return to the scenario's start, whatever they were before.
void ScenarioStep(WorldlinesState& state, Scenario scenario)
{
    state.settings = StartSettings(scenario);
    Rebuild(state);
}

// Ignores a parameter the scenario lacks, and a NaN value. The value is snapped, clamped to the
// slider's hundredths and rebuilt; "now" keeps its value, clamped onto the new range.
void ParameterStep(WorldlinesState& state, Parameter parameter, double value)
{
    const std::optional<ParameterRange> allowed = FindParameter(state.settings.scenario, parameter);
    if (!allowed || std::isnan(value))
        return;
    const double snapped =
        double(ClampHundredths(SnappedToHundredths(value), allowed->minimumHundredths,
                               allowed->maximumHundredths)) /
        100.0;
    if (parameter == Parameter::Velocity)
        state.settings.beta = snapped;
    else
        state.settings.length = snapped;
    Rebuild(state);
}

// Switching to the current frame, or to one the scenario lacks, changes nothing.
void FrameStep(WorldlinesState& state, ViewFrame frame)
{
    if (frame == state.settings.frame || !Offers(state.settings.scenario, frame))
        return;
    // An event kept from an earlier switch is reused, so flipping between frames keeps returning
    // to the same event instead of drifting by a rounding each time.
    std::optional<SpacetimeEvent> kept = state.keptEvent;
    if (!kept && state.scene.reference < state.atNow.size() &&
        state.atNow[state.scene.reference].middle.met)
        kept = state.atNow[state.scene.reference].middle.inS;
    state.settings.frame = frame;
    Rebuild(state);
    if (kept) {
        const Extended now = BoostOf(state).TimeOf(kept->ct, kept->x);
        // "Now" moves to the kept event's time in the new frame, snapped and clamped like a slider
        // value.
        state.settings.now = SnappedToHundredths(double(now));
        ClampNow(state);
        NowStep(state);
        state.keptEvent = kept;
    }
}

// A NaN time changes nothing. Only the crossings are redone, because scene, range and extent do
// not depend on "now".
void TimeStep(WorldlinesState& state, double now)
{
    if (std::isnan(now))
        return;
    state.settings.now = SnappedToHundredths(now);
    ClampNow(state);
    // After the user picks a time, the next change of frame keeps the event at that new "now".
    state.keptEvent.reset();
    NowStep(state);
}

void SettingsStep(WorldlinesState& state, const WorldlinesSettings& settings)
{
    state.settings = settings;
    Rebuild(state);
}

// Play runs at one year per second from a start clamped onto the range, whole hundredths only,
// never past the end. From 2.00 after 1.237 s the run is 123 hundredths, giving 3.23.
double PlayedTime(const WorldlinesState& state, double startNow, double elapsedSeconds)
{
    const long long start =
        ClampHundredths(startNow, state.range.lowHundredths, state.range.highHundredths);
    const double run = std::clamp(std::floor(elapsedSeconds * 100.0), 0.0,
                                  double(state.range.highHundredths - start));
    return double(start + std::llround(run)) / 100.0;
}

bool AtEnd(const WorldlinesState& state)
{
    // Compared in hundredths, so a "now" a rounding short of the end still counts as at the end.
    return std::llround(state.settings.now * 100.0) >= state.range.highHundredths;
}

// ---------------------------------------------------------------------------------------

std::vector<std::string> TableHeadings()
{
    return {"Object", "v (c)", "γ", "x (ly)", "clock τ (y)", "length (ly)"};
}

// Relies on atNow holding one entry per object in the same order, as NowStep builds it.
std::vector<ObjectRow> TableRows(const WorldlinesState& state)
{
    std::vector<ObjectRow> rows;
    for (std::size_t i = 0; i < state.scene.objects.size(); ++i) {
        const SceneObject& object = state.scene.objects[i];
        const ObjectNow& at = state.atNow[i];
        ObjectRow row{object.name,    kNotApplicable, kNotApplicable,
                      kNotApplicable, kNotApplicable, kNotApplicable};
        switch (object.kind) {
        case ObjectKind::Flash:
            // Light moves at ±1 in every frame; a flash shows the positions of its left and right
            // fronts.
            row.velocity = "±1";
            row.position =
                at.emitted ? Fixed2(at.leftFront) + " / " + Fixed2(at.rightFront) : kNotYet;
            break;
        case ObjectKind::Clock:
        case ObjectKind::Rod:
            if (!at.middle.met) {
                // An object not met by "now" shows "not yet" only before its start; otherwise its
                // cells stay dashes.
                if (at.middle.beforeStart)
                    row.position = kNotYet;
                break;
            }
            row.velocity = Fixed2(at.middle.velocity);
            row.gamma = Fixed2(GammaOf(at.middle.velocity));
            row.position = Fixed2(at.middle.inFrame.x);
            if (object.kind == ObjectKind::Clock)
                row.clock = Fixed2(at.middle.properTime);
            else if (at.rear.met && at.front.met)
                row.length = Fixed2(std::fabs(Extended(at.front.inFrame.x) - at.rear.inFrame.x));
            break;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string TimeText(const WorldlinesState& state)
{
    // The primed name is used for every frame except S.
    const char* name = state.settings.frame == ViewFrame::S ? "t = " : "t′ = ";
    return name + Fixed2(state.settings.now) + " y";
}

std::string ParameterText(double value)
{
    return Fixed2(value);
}

std::string MarkerText(const WorldlinesState& state, std::size_t object)
{
    // Empty for an index past the objects, for anything but a clock, and for a clock that "now"
    // does not meet.
    if (object >= state.scene.objects.size() ||
        state.scene.objects[object].kind != ObjectKind::Clock || !state.atNow[object].middle.met)
        return {};
    return Fixed2(state.atNow[object].middle.properTime) + " y";
}

std::string ParameterRangeText(const ParameterRange& allowed)
{
    // Only lengths carry their unit: for example "the rest length L₀ of the rods lies between 0.5
    // and 4 ly." for lengths, and "the velocity of the travelling twin lies between 0.1 and 0.99."
    // for a velocity.
    const std::string unit = allowed.parameter == Parameter::Length ? " " + allowed.unit : "";
    return allowed.role + " lies between " + BoundText(allowed.minimumHundredths) + " and " +
           BoundText(allowed.maximumHundredths) + unit + ".";
}

std::string TimeRangeText(const WorldlinesState& state)
{
    const ViewFrame frame = state.settings.frame;
    // For example "the time t′ in the outbound frame lies between …", with the bounds taken from
    // the state's current range.
    return std::string(frame == ViewFrame::S ? "the time t " : "the time t′ ") +
           InfoOf(frame).within + " lies between " + BoundText(state.range.lowHundredths) +
           " and " + BoundText(state.range.highHundredths) + " y.";
}

TypedValue ReadTypedParameter(const WorldlinesState& state, Parameter parameter,
                              std::string_view typed)
{
    const std::optional<ParameterRange> allowed = FindParameter(state.settings.scenario, parameter);
    // A parameter the scenario lacks is refused with a fixed message before the text is looked at.
    if (!allowed)
        return {std::nullopt, "This scenario has no such value."};
    const std::string_view shown = Trimmed(typed);
    return CheckedTyped(shown, shown, allowed->minimumHundredths, allowed->maximumHundredths,
                        ParameterRangeText(*allowed));
}

TypedValue ReadTypedTime(const WorldlinesState& state, std::string_view typed)
{
    const std::string_view shown = Trimmed(typed);
    std::string_view number = shown;
    // The field's own text, edited: "t = 6 y", "t′ = 6", "t'=6".
    for (const std::string_view name : {"t\u2032", "t'", "t"}) {
        // A name is stripped only when an "=" follows it; "t6" is passed on as it stands.
        if (StartsWith(number, name)) {
            const std::string_view rest = Trimmed(number.substr(name.size()));
            if (StartsWith(rest, "=")) {
                number = Trimmed(rest.substr(1));
                break;
            }
        }
    }
    // A trailing "y", the unit, is cut off with the spaces before it.
    if (!number.empty() && number.back() == 'y')
        number = Trimmed(number.substr(0, number.size() - 1));
    return CheckedTyped(shown, number, state.range.lowHundredths, state.range.highHundredths,
                        TimeRangeText(state));
}

// ---------------------------------------------------------------------------------------

SpacetimeEvent ToViewFrame(const WorldlinesState& state, const SpacetimeEvent& inS)
{
    // Uses the boost stored on the state, so it answers for the current frame only after a
    // rebuild.
    return BoostOf(state).Forward(inS);
}

SpacetimeEvent ToHomeFrame(const WorldlinesState& state, const SpacetimeEvent& inFrame)
{
    return BoostOf(state).Backward(inFrame);
}

std::vector<SpacetimeEvent> KeyEventsInFrame(const WorldlinesState& state)
{
    std::vector<SpacetimeEvent> events;
    for (const SpacetimeEvent& e : state.scene.keyEvents)
        events.push_back(ToViewFrame(state, e));
    return events;
}

// Picks the smallest step among 0.5, 1, 2, 5, 10, 20, 50 and so on that keeps ticks 12 pixels
// apart on the most compressed visible clock piece. At 40 px per year and a factor of 1 that is
// 0.5; at 5 px per year 2.4 years are needed, giving 5.
double ProperTimeTickStep(const WorldlinesState& state, double pixelsPerYear)
{
    // A scale that is zero, negative, NaN or infinite gets no step.
    if (!(pixelsPerYear > 0) || std::isinf(pixelsPerYear))
        return 0.0;
    const Boost boost = BoostOf(state);
    // The drawn length of a year of proper time on a piece moving at v′ is γ′·√(1 + v′²),
    // at least one year of the diagram, where a clock rests in the frame.
    Extended shortest = std::numeric_limits<Extended>::infinity();
    for (const SceneObject& object : state.scene.objects) {
        if (object.kind != ObjectKind::Clock)
            continue;
        for (const WorldlinePiece& piece : object.middle.pieces) {
            if (!VisibleSpan(piece, boost, state.extent.tMin, state.extent.tMax))
                continue;
            const Extended v = boost.Velocity(piece.velocity);
            shortest = std::min(shortest, GammaOf(v) * std::sqrt(1 + v * v));
        }
    }
    // With no visible clock piece the factor of a resting clock, 1, is used.
    if (std::isinf(shortest))
        shortest = 1;
    const Extended needed = kMinimumTickSpacingPx / (pixelsPerYear * shortest);
    static constexpr Extended kMantissas[] = {1, 2, 5};
    if (needed <= 0.5L)
        return 0.5;
    // Decades stop at 10¹²; a need beyond that gets no step.
    for (Extended decade = 1; decade < 1e12L; decade *= 10) {
        for (const Extended mantissa : kMantissas) {
            if (mantissa * decade >= needed)
                return double(mantissa * decade);
        }
    }
    return 0.0;
}

// A step that is not positive gives no ticks.
std::vector<ProperTimeTick> ProperTimeTicks(const WorldlinesState& state, double step)
{
    std::vector<ProperTimeTick> ticks;
    if (!(step > 0))
        return ticks;
    const Boost boost = BoostOf(state);
    for (std::size_t i = 0; i < state.scene.objects.size(); ++i) {
        const SceneObject& object = state.scene.objects[i];
        if (object.kind != ObjectKind::Clock)
            continue;
        // The last tick index is carried across the pieces of one clock, so the tick at a joint is
        // counted once.
        std::optional<long long> last;
        for (const WorldlinePiece& piece : object.middle.pieces) {
            const auto span = VisibleSpan(piece, boost, state.extent.tMin, state.extent.tMax);
            if (!span)
                continue;
            const Extended u = piece.velocity;
            const Extended rate = std::sqrt(1 - u * u);
            const Extended tauFrom = ProperTimeAt(piece, span->first);
            const Extended tauTo = ProperTimeAt(piece, span->second);
            // A step far below what keeps ticks apart would ask for more than any diagram
            // can show; such a piece gets none.
            if ((tauTo - tauFrom) / step > kMostTicksPerPiece)
                continue;
            // The 1e-9 slack keeps a tick whose proper time lands on a span end only up to
            // rounding.
            const auto first = static_cast<long long>(std::ceil(tauFrom / step - 1e-9L));
            const auto end = static_cast<long long>(std::floor(tauTo / step + 1e-9L));
            for (long long k = first; k <= end; ++k) {
                // A tick at a joint belongs to both pieces; it is drawn once.
                if (last && k <= *last)
                    continue;
                last = k;
                const Extended tau = Extended(k) * step;
                // The inverse of ProperTimeAt: the S time at which the piece's clock reads tau.
                const Extended t = piece.anchor.ct + (tau - piece.properTimeAtAnchor) / rate;
                ProperTimeTick tick;
                tick.object = i;
                tick.at = boost.Forward({double(t), double(XAt(piece, t))});
                tick.properTime = double(tau);
                // Adding +0.0 turns a −0 into 0, so no tick is labelled "-0".
                tick.text = FormatGeneral(tau + 0.0L);
                ticks.push_back(std::move(tick));
            }
        }
    }
    return ticks;
}

// For each other frame the scenario offers, its velocity as seen from the viewing frame; a frame
// moving at v′ has lines of equal time with slope v′ in the diagram's (x, ct) axes.
std::vector<SimultaneityLine> OtherFramesSimultaneity(const WorldlinesState& state)
{
    std::vector<SimultaneityLine> lines;
    const Boost viewing = BoostOf(state);
    for (const ViewFrame frame : FramesOf(state.settings.scenario)) {
        if (frame == state.settings.frame)
            continue;
        lines.push_back({frame, double(viewing.Velocity(FrameBeta(state.scene, frame)))});
    }
    return lines;
}

} // namespace worldlines
