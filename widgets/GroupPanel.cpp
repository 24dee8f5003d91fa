/*
 * Paints a group box as a plain one-pixel frame whose top edge is broken where the title stands.
 * The title goes through the shared DrawAligned helper, which keeps its laid-out text in laidOut_
 * and laidOutFont_ between repaints.
 */
#include "widgets/GroupPanel.h"

#include "widgets/ScreenText.h"

#include <QPainter>
#include <algorithm>

namespace
{
constexpr int kTitleIndent = 8;
constexpr int kTitleGap = 3;

// "&&" shows one ampersand and a single "&" marks a shortcut, as in every group box title.
QString ShownTitle(const QString& title)
{
    QString shown;
    shown.reserve(title.size());
    for (qsizetype i = 0; i < title.size(); ++i) {
        // Skips the ampersand and keeps the next character: "A && B" shows "A & B" and "&File"
        // shows "File". A trailing ampersand stays as it is.
        if (title[i] == QLatin1Char('&') && i + 1 < title.size())
            ++i;
        shown += title[i];
    }
    return shown;
}
} // namespace

GroupPanel::GroupPanel(QWidget* parent) : QGroupBox(parent)
{
    laidOut_.setPerformanceHint(QStaticText::AggressiveCaching);
}

void GroupPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    const QString shown = ShownTitle(title());
    const QFontMetrics metrics(font());
    const int titleHeight = metrics.height();
    // The frame starts half a title height down, so its top edge runs through the middle of the
    // title line.
    const QRect frame = rect().adjusted(0, titleHeight / 2, -1, -1);
    const int gapStart = frame.left() + kTitleIndent;
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    DrawAligned(painter, QRectF(gapStart + kTitleGap, 0, width(), titleHeight),
                Qt::AlignLeft | Qt::AlignVCenter, laidOut_, laidOutFont_, shown);
    // With an empty title this is 0, so titleEnd equals gapStart and the top edge is drawn
    // unbroken.
    const int titleWidth =
        shown.isEmpty() ? 0 : static_cast<int>(laidOut_.size().width()) + 2 * kTitleGap;

    // One-pixel rectangles: solid fills are far cheaper than stroking the frame.
    const QColor edge = palette().color(QPalette::Mid);
    // Example: gapStart 8 and a 40-pixel title give a gap from 8 to 54. The min keeps a title
    // wider than the box from giving the right segment a negative width.
    const int titleEnd = std::min(frame.right(), gapStart + titleWidth);
    painter.fillRect(QRect(frame.left(), frame.top(), gapStart - frame.left(), 1), edge);
    painter.fillRect(QRect(titleEnd, frame.top(), frame.right() - titleEnd + 1, 1), edge);
    painter.fillRect(QRect(frame.left(), frame.bottom(), frame.width(), 1), edge);
    painter.fillRect(QRect(frame.left(), frame.top(), 1, frame.height()), edge);
    painter.fillRect(QRect(frame.right(), frame.top(), 1, frame.height()), edge);
}
