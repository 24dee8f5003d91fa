#include "diagram/TypedCoordinate.h"

#include "common/DisplayFormats.h"
#include "common/TypedNumber.h"
#include "widgets/ModelText.h"
#include "widgets/PlotGrid.h"
#include "widgets/ScreenText.h"
#include "widgets/SelectionPoint.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QToolTip>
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
                                 const SelectionPoint* origin, SelectionPoint* marker,
                                 const QObject* context, Shown shown)
    : QObject(field), field_(field), axis_(axis), plot_(plot), origin_(origin), marker_(marker),
      shown_(std::move(shown)), ownToolTip_(field->toolTip()),
      ownDescription_(field->accessibleDescription())
{
    field_->setTypable(true);
    field_->installEventFilter(this);
    connect(field_, &QLineEdit::textChanged, this, &TypedCoordinate::followShownText);
    connect(context, &QObject::destroyed, this, &TypedCoordinate::detach);
}

void TypedCoordinate::detach()
{
    field_->removeEventFilter(this);
    disconnect(field_, nullptr, this, nullptr);
    shown_ = {};
    plot_ = nullptr;
    origin_ = nullptr;
    marker_ = nullptr;
}

bool TypedCoordinate::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != field_)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            take();
            return true;
        }
        // Escape goes on to the screen when there is nothing to put back.
        if (key->key() == Qt::Key_Escape && (field_->isModified() || field_->isRejected())) {
            restore();
            return true;
        }
        break;
    }
    case QEvent::FocusOut:
        // The field's own context menu takes the focus only for a moment.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            take();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void TypedCoordinate::take()
{
    if (!marker_ || !field_->isModified())
        return;
    const QString typed = field_->text().trimmed();
    const TypedNumber read = ReadTypedNumber(typed.toStdString());
    const QString name = axis_ == Axis::X ? QStringLiteral("x") : QStringLiteral("ct");
    switch (read.problem) {
    case TypedNumberProblem::None:
        break;
    case TypedNumberProblem::Empty:
        refuse(
            QStringLiteral("A number is needed: type a value of %1, or press Escape.").arg(name));
        return;
    case TypedNumberProblem::NotANumber:
        refuse(QStringLiteral("“%1” is not a number.").arg(typed));
        return;
    case TypedNumberProblem::NotFinite:
        refuse(QStringLiteral("“%1” is not a finite number.").arg(typed));
        return;
    case TypedNumberProblem::TooLarge:
        refuse(QStringLiteral("“%1” is too large to be a coordinate.").arg(typed));
        return;
    }

    // The frequency in the single precision the placement works in.
    const auto F = static_cast<Extended>(static_cast<float>(plot_->frequency()));
    const QPointF O = origin_->position();
    // What the plot shows of the axis, edge to edge, as a drag could reach it.
    const Extended lowest =
        axis_ == Axis::X ? -Extended(O.x()) / F : -(plot_->height() - Extended(O.y())) / F;
    const Extended highest =
        axis_ == Axis::X ? (plot_->width() - Extended(O.x())) / F : Extended(O.y()) / F;
    const Extended value = read.value;
    if (value < lowest - kHair || value > highest + kHair) {
        refuse(QStringLiteral("%1 lies outside the diagram, which shows %2 from %3 to %4.")
                   .arg(typed, name, Edge(lowest, true), Edge(highest, false)));
        return;
    }

    QPointF proposed = marker_->position();
    if (axis_ == Axis::X)
        proposed.setX(static_cast<double>(Extended(O.x()) + value * F));
    else
        proposed.setY(static_cast<double>(Extended(O.y()) - value * F));
    marker_->proposePosition(proposed);
    // The placement wrote the event's value into the field; written again, the field also
    // forgets the typing when the value did not change.
    field_->setText(shown_());
    clearMark();
}

void TypedCoordinate::restore()
{
    if (shown_)
        field_->setText(shown_());
    clearMark();
}

void TypedCoordinate::refuse(const QString& why)
{
    problem_ = why;
    field_->setRejected(true);
    field_->setToolTip(why);
    field_->setAccessibleDescription(why);
    // Shown at once to a user who pressed Enter and still looks at the field; one who
    // moved on finds the mark, and the reason under the pointer.
    if (field_->hasFocus() && field_->isVisible())
        QToolTip::showText(field_->mapToGlobal(QPoint(0, field_->height())), why, field_);
}

void TypedCoordinate::clearMark()
{
    if (!field_->isRejected())
        return;
    if (QToolTip::isVisible() && QToolTip::text() == problem_)
        QToolTip::hideText();
    problem_.clear();
    field_->setRejected(false);
    field_->setToolTip(ownToolTip_);
    field_->setAccessibleDescription(ownDescription_);
}

// A field showing the event's value again, because the event was dragged or the entry
// was put back, no longer carries a refused entry's mark.
void TypedCoordinate::followShownText()
{
    if (field_->isRejected() && shown_ && field_->text() == shown_())
        clearMark();
}
