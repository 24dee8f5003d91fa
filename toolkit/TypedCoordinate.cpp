#include "toolkit/TypedCoordinate.h"

#include "common/DisplayFormats.h"
#include "common/TypedNumber.h"
#include "toolkit/ScreenText.h"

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

QString Text(const std::string& text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// An edge of the diagram as the hundredth an event can take there, so a value the message
// offers is one the field accepts.
QString Edge(Extended value, bool lowest)
{
    const Extended hundredths = value * 100;
    const Extended inward = lowest ? std::ceil(hundredths - kHair) : std::floor(hundredths + kHair);
    return Text(FormatFixed(inward / 100, 5, 2));
}

} // namespace

TypedCoordinate::TypedCoordinate(ReadoutEdit* field, const QString& name, Hooks hooks)
    : QObject(field), field_(field), name_(name), hooks_(std::move(hooks)),
      ownToolTip_(field->toolTip()), ownDescription_(field->accessibleDescription())
{
    field_->setTypable(true);
    field_->installEventFilter(this);
    connect(field_, &QLineEdit::textChanged, this, &TypedCoordinate::followShownText);
}

void TypedCoordinate::detach()
{
    field_->removeEventFilter(this);
    disconnect(field_, nullptr, this, nullptr);
    hooks_ = {};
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
    if (!hooks_.move || !field_->isModified())
        return;
    const QString typed = field_->text().trimmed();
    const TypedNumber read = ReadTypedNumber(typed.toStdString());
    switch (read.problem) {
    case TypedNumberProblem::None:
        break;
    case TypedNumberProblem::Empty:
        refuse(
            QStringLiteral("A number is needed: type a value of %1, or press Escape.").arg(name_));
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
    const Span span = hooks_.span();
    if (Extended(read.value) < span.lowest - kHair || Extended(read.value) > span.highest + kHair) {
        refuse(QStringLiteral("%1 lies outside the diagram, which shows %2 from %3 to %4.")
                   .arg(typed, name_, Edge(span.lowest, true), Edge(span.highest, false)));
        return;
    }
    hooks_.move(read.value);
    // The move wrote the event's value into the field; written again, the field also
    // forgets the typing when the value did not change.
    field_->setText(hooks_.shown());
    clearMark();
}

void TypedCoordinate::restore()
{
    if (hooks_.shown)
        field_->setText(hooks_.shown());
    clearMark();
}

void TypedCoordinate::refuse(const QString& why)
{
    problem_ = why;
    field_->setRejected(true);
    field_->setToolTip(why);
    field_->setAccessibleDescription(why);
    // Shown at once, so the reason is seen without hovering over the field.
    if (field_->isVisible())
        QToolTip::showText(field_->mapToGlobal(QPoint(0, field_->height())), why, field_);
}

void TypedCoordinate::clearMark()
{
    if (!field_->isRejected())
        return;
    problem_.clear();
    field_->setRejected(false);
    field_->setToolTip(ownToolTip_);
    field_->setAccessibleDescription(ownDescription_);
    if (QToolTip::isVisible())
        QToolTip::hideText();
}

// A field showing the event's value again, because the event was dragged or the entry
// was put back, no longer carries a refused entry's mark.
void TypedCoordinate::followShownText()
{
    if (field_->isRejected() && hooks_.shown && field_->text() == hooks_.shown())
        clearMark();
}
