#include "diagram/TypedCoordinate.h"

#include "common/DisplayFormats.h"
#include "widgets/ModelText.h"
#include "widgets/PlotGrid.h"
#include "widgets/ScreenText.h"
#include "widgets/SelectionPoint.h"

#include <cmath>

namespace
{

using Extended = long double;

// The edges of the plot are worked out in extended precision: the double nearest a typed
// "3.44" can lie a hair beyond an edge at 3.44, and an edge at 2.6 can come out as 2.5999...
constexpr Extended kHair = 1e-9L;

// An edge of the diagram as the hundredth an event can take there, so a value the message
// offers is one the field accepts.
QString Edge(Extended value, bool lowest)
{
    const Extended hundredths = value * 100;
    const Extended inward = lowest ? std::ceil(hundredths - kHair) : std::floor(hundredths + kHair);
    return ModelText(FormatFixed(inward / 100, 5, 2));
}

} // namespace

TypedCoordinate::TypedCoordinate(ReadoutEdit* field, Axis axis, PlotGrid* plot,
                                 const SelectionPoint* origin, const QObject* context, Move move)
    : TypedReadout(field), axis_(axis), plot_(plot), origin_(origin), move_(std::move(move))
{
    field->setTypable(true);
    connect(context, &QObject::destroyed, this, &TypedReadout::detach);
}

void TypedCoordinate::forget()
{
    move_ = {};
    plot_ = nullptr;
    origin_ = nullptr;
}

bool TypedCoordinate::take(const QString& typed)
{
    if (!move_)
        return false;
    const QString name = axis_ == Axis::X ? QStringLiteral("x") : QStringLiteral("ct");
    const std::optional<double> read = readNumber(
        typed, typed, QStringLiteral("a value of ") + name, QStringLiteral("a coordinate"));
    if (!read)
        return false;

    // The frequency in the single precision the placement works in.
    const auto F = static_cast<Extended>(static_cast<float>(plot_->frequency()));
    const QPointF O = origin_->position();
    // What the plot shows of the axis, edge to edge, as a drag could reach it.
    const Extended lowest =
        axis_ == Axis::X ? -Extended(O.x()) / F : -(plot_->height() - Extended(O.y())) / F;
    const Extended highest =
        axis_ == Axis::X ? (plot_->width() - Extended(O.x())) / F : Extended(O.y()) / F;
    const Extended value = *read;
    if (value < lowest - kHair || value > highest + kHair) {
        refuse(QStringLiteral("%1 lies outside the diagram, which shows %2 from %3 to %4.")
                   .arg(typed, name, Edge(lowest, true), Edge(highest, false)));
        return false;
    }
    move_(*read);
    return true;
}
