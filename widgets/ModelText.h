#pragma once

#include <QString>
#include <string_view>

// A text of a model (a readout, a number in one of the display formats) as the screen
// shows it. Models write UTF-8, primes and minus signs included; this is the one place
// where their text becomes a QString.
inline QString ModelText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
