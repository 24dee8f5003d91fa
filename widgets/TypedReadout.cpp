#include "widgets/TypedReadout.h"

#include "common/TypedNumber.h"
#include "widgets/ScreenText.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QToolTip>

TypedReadout::TypedReadout(ReadoutEdit* field)
    : QObject(field), field_(field), shown_(field->text()), ownToolTip_(field->toolTip()),
      ownDescription_(field->accessibleDescription())
{
    field_->installEventFilter(this);
    connect(field_, &QLineEdit::textChanged, this, &TypedReadout::followText);
    connect(field_, &ReadoutEdit::aboutToBeDestroyed, this, &TypedReadout::detach);
}

void TypedReadout::detach()
{
    if (!attached_)
        return;
    attached_ = false;
    field_->removeEventFilter(this);
    disconnect(field_, nullptr, this, nullptr);
    forget();
}

bool TypedReadout::eventFilter(QObject* watched, QEvent* event)
{
    if (!attached_ || watched != static_cast<QObject*>(field_))
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            offer();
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
            offer();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void TypedReadout::offer()
{
    if (!field_->isModified())
        return;
    if (!take(field_->text().trimmed()))
        return;
    // Written again, the field also forgets the typing when the value did not change and
    // the screen wrote nothing.
    if (field_->isModified())
        field_->setText(shown_);
    clearMark();
}

std::optional<double> TypedReadout::readNumber(const QString& typed, const QString& number,
                                               const QString& wanted, const QString& aQuantity)
{
    const TypedNumber read = ReadTypedNumber(number.toStdString());
    switch (read.problem) {
    case TypedNumberProblem::None:
        return read.value;
    case TypedNumberProblem::Empty:
        refuse(QStringLiteral("A number is needed: type %1, or press Escape.").arg(wanted));
        break;
    case TypedNumberProblem::NotANumber:
        refuse(QStringLiteral("“%1” is not a number.").arg(typed));
        break;
    case TypedNumberProblem::NotFinite:
        refuse(QStringLiteral("“%1” is not a finite number.").arg(typed));
        break;
    case TypedNumberProblem::TooLarge:
        refuse(QStringLiteral("“%1” is too large to be %2.").arg(typed, aQuantity));
        break;
    }
    return std::nullopt;
}

void TypedReadout::restore()
{
    field_->setText(shown_);
    clearMark();
}

void TypedReadout::refuse(const QString& why)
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

void TypedReadout::clearMark()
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

// A text the screen wrote leaves the field unmodified, where typing modifies it: the screen
// wrote a new value, or the entry was put back, and a refused entry's mark goes with it.
void TypedReadout::followText(const QString& text)
{
    if (field_->isModified())
        return;
    shown_ = text;
    clearMark();
}
