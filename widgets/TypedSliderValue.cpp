#include "widgets/TypedSliderValue.h"

#include "common/DisplayFormats.h"
#include "common/TypedNumber.h"
#include "widgets/ModelText.h"
#include "widgets/ScreenText.h"
#include "widgets/TrackBar.h"

#include <QEvent>
#include <algorithm>
#include <cmath>

namespace
{

// An end of the range as the slider's values are written, with the minus sign of print.
QString End(double value, int decimals)
{
    QString shown = ModelText(FormatFixed(value, 15, decimals));
    if (shown.startsWith(QLatin1Char('-')))
        shown.replace(0, 1, QChar(0x2212));
    return shown;
}

// The double nearest a typed end of the range ("0.99") may differ from the slider's own
// in the last bits; that is still the end.
bool Within(double value, double low, double high)
{
    const auto hair = [](double end) { return 1e-9 * std::max(1.0, std::abs(end)); };
    return value >= low - hair(low) && value <= high + hair(high);
}

} // namespace

TypedSliderValue::TypedSliderValue(ReadoutEdit* field, TrackBar* slider, SliderWords words)
    : TypedReadout(field), slider_(slider), watchedSlider_(slider), words_(std::move(words))
{
    slider->installEventFilter(this);
    connect(slider, &QObject::destroyed, this, [this] { watchedSlider_ = nullptr; });
    followSlider();
}

void TypedSliderValue::forget()
{
    if (slider_)
        slider_->removeEventFilter(this);
    slider_ = nullptr;
}

bool TypedSliderValue::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == watchedSlider_) {
        if (event->type() == QEvent::EnabledChange && slider_)
            followSlider();
        return false;
    }
    return TypedReadout::eventFilter(watched, event);
}

// A slider that cannot be moved has a readout that cannot be typed into; typing pending
// there is dropped rather than taken when the field loses its focus.
void TypedSliderValue::followSlider()
{
    const bool usable = slider_->isEnabled();
    if (usable == field()->isTypable())
        return;
    if (!usable)
        restore();
    field()->setTypable(usable);
    // Qt leaves a field that takes no focus out of the Tab order.
    if (usable)
        QWidget::setTabOrder(slider_, field());
}

bool TypedSliderValue::take(const QString& typed)
{
    if (!slider_ || !slider_->isEnabled())
        return false;
    const std::string number = std::string(TypedNumberPart(
        typed.toStdString(), words_.prefix.toStdString(), words_.unit.toStdString()));
    const QString numberText =
        QString::fromUtf8(number.data(), static_cast<qsizetype>(number.size()));
    const std::optional<double> read =
        readNumber(typed, numberText, words_.aQuantity, words_.aQuantity);
    if (!read)
        return false;
    if (!Within(*read, slider_->minimum(), slider_->maximum())) {
        const int decimals = slider_->StepDecimals();
        refuse(QStringLiteral("%1 lies outside the %2 this slider offers, %3 to %4%5.")
                   .arg(numberText, words_.quantities, End(slider_->minimum(), decimals),
                        End(slider_->maximum(), decimals), words_.rangeUnit));
        return false;
    }
    slider_->setValue(*read);
    return true;
}
