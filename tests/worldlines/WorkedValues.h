#pragma once

// The worked values of the clocks, rods and twin paradox screen, shared by the model's test
// (reached through the steps a screen takes) and the link test (reached through a link):
// the same readouts must come out both ways.

#include "worldlines/WorldlinesModel.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace workedvalues
{

// One readout: a table cell ("v", "γ", "x", "τ", "length" of an object), when a flash goes
// off in the viewing frame ("emitted at"), or the time slider ("timeSlider": "value",
// "range" as "low … high").
struct Expected {
    const char* object;
    const char* column;
    const char* text;
};

struct WorkedRow {
    const char* name;
    const char* scenario; // link values
    const char* frame;
    const char* now; // as a link writes it
    std::vector<Expected> expected;
};

inline const std::vector<WorkedRow>& Rows()
{
    static const std::vector<WorkedRow> rows{
        {"dilation, S, t = 5.00",
         "dilation",
         "S",
         "5.00",
         {{"Clock A", "τ", "5.00"},
          {"Clock B", "τ", "4.00"},
          {"Clock B", "x", "3.00"},
          {"Clock B", "γ", "1.25"}}},
        {"dilation, B, t = 4.00",
         "dilation",
         "B",
         "4.00",
         {{"Clock B", "τ", "4.00"},
          {"Clock B", "x", "0.00"},
          {"Clock A", "τ", "3.20"},
          {"Clock A", "v", "-0.60"}}},
        {"contraction, S, t = 0.00",
         "contraction",
         "S",
         "0.00",
         {{"Moving rod", "length", "1.60"}, {"Rod at rest", "length", "2.00"}}},
        {"contraction, rod, t = 0.00",
         "contraction",
         "rod",
         "0.00",
         {{"Moving rod", "length", "2.00"}, {"Rod at rest", "length", "1.60"}}},
        {"twins, S, t = 10.00",
         "twins",
         "S",
         "10.00",
         {{"Earth twin", "τ", "10.00"},
          {"Travelling twin", "τ", "6.00"},
          {"Travelling twin", "x", "0.00"}}},
        {"twins, outbound, t = 3.00",
         "twins",
         "outbound",
         "3.00",
         {{"Travelling twin", "τ", "3.00"},
          {"Travelling twin", "x", "0.00"},
          {"Earth twin", "τ", "1.80"}}},
        {"twins, inbound, t = 13.67 (the turnaround)",
         "twins",
         "inbound",
         "13.67",
         {{"Travelling twin", "τ", "3.00"}, {"Earth twin", "τ", "8.20"}}},
        {"simultaneity, train, t = 0.00",
         "simultaneity",
         "train",
         "0.00",
         {{"Front flash", "x", "1.15 / 3.46"},
          {"Front flash", "emitted at", "-1.15"},
          {"Rear flash", "x", "not yet"},
          {"Rear flash", "emitted at", "1.15"},
          {"timeSlider", "range", "-1.15 … 3.46"}}},
    };
    return rows;
}

inline worldlines::Scenario ScenarioNamed(const char* linkValue)
{
    for (const worldlines::ScenarioInfo& info : worldlines::Scenarios()) {
        if (info.linkValue == linkValue)
            return info.scenario;
    }
    qFatal("no scenario %s", linkValue);
}

inline worldlines::ViewFrame FrameNamed(const char* linkValue)
{
    using worldlines::ViewFrame;
    for (const ViewFrame frame : {ViewFrame::S, ViewFrame::ClockB, ViewFrame::MovingRod,
                                  ViewFrame::Train, ViewFrame::Outbound, ViewFrame::Inbound}) {
        if (worldlines::InfoOf(frame).linkValue == linkValue)
            return frame;
    }
    qFatal("no frame %s", linkValue);
}

inline QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

// What the state shows for one expected readout; a null string when it has no such one.
inline QString Shown(const worldlines::WorldlinesState& state, const Expected& expected)
{
    const QString object = QString::fromUtf8(expected.object);
    const QString column = QString::fromUtf8(expected.column);
    if (object == QStringLiteral("timeSlider")) {
        if (column == QStringLiteral("value"))
            return Text(worldlines::ParameterText(state.settings.now));
        return Text(worldlines::ParameterText(state.range.low())) + QStringLiteral(" … ") +
               Text(worldlines::ParameterText(state.range.high()));
    }
    const std::vector<worldlines::ObjectRow> rows = worldlines::TableRows(state);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const worldlines::ObjectRow& row = rows[i];
        if (Text(row.object) != object)
            continue;
        if (column == QStringLiteral("v"))
            return Text(row.velocity);
        if (column == QStringLiteral("γ"))
            return Text(row.gamma);
        if (column == QStringLiteral("x"))
            return Text(row.position);
        if (column == QStringLiteral("τ"))
            return Text(row.clock);
        if (column == QStringLiteral("length"))
            return Text(row.length);
        if (column == QStringLiteral("emitted at"))
            return Text(worldlines::ParameterText(state.atNow[i].flashInFrame.ct));
    }
    return {};
}

// Every mismatch between the state and the expected readouts, one line each.
inline QStringList Mismatches(const worldlines::WorldlinesState& state,
                              const std::vector<Expected>& expected)
{
    QStringList mismatches;
    for (const Expected& e : expected) {
        const QString shown = Shown(state, e);
        const QString wanted = QString::fromUtf8(e.text);
        if (shown != wanted)
            mismatches << QStringLiteral("%1 %2: shows \"%3\", expected \"%4\"")
                              .arg(QString::fromUtf8(e.object), QString::fromUtf8(e.column),
                                   shown.isNull() ? QStringLiteral("(nothing)") : shown, wanted);
    }
    return mismatches;
}

} // namespace workedvalues
