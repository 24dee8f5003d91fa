#pragma once

#include <QHash>
#include <QPalette>
#include <QProxyStyle>
#include <vector>

// A style that draws like its base style, but hands the base style one palette object for
// each set of colours it meets.
//
// Styles keep pictures of what they draw (button panels, slider grooves and handles) in
// the application's pixmap cache, under names that hold the identity of the palette they
// were drawn with rather than its colours. Qt gives every widget whose palette differs
// from the application's a palette object of its own, so each opening of a screen would
// name all of its pictures anew, and Qt keeps every name it has been given until that very
// name is looked up again: over many openings the names pile up, and scattered through the
// heap they keep the allocator from returning freed memory to the system. Through this
// style a screen opened again draws with the palette objects of its first opening and
// finds its pictures under the names they already have.
class SharedPaletteStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // The screens have a handful of colour sets between them. Only a program that keeps
    // making new colours reaches this many; the least recently drawn ones are then
    // forgotten, and drawn as they would be without this style.
    static constexpr std::size_t kRememberedPalettes = 32;

    // Takes ownership of base, as QProxyStyle does.
    explicit SharedPaletteStyle(QStyle* base);

    // The palette drawn with for palette: the first one seen with the same colours.
    QPalette Shared(const QPalette& palette) const;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;

private:
    // Every widget of a screen hands over a palette object of its own; comparing colours
    // is the slow part, so each object's answer is kept, by its cache key, up to this many
    // objects at a time. Screens come and go, so this forgets them all when full.
    static constexpr qsizetype kRememberedObjects = 1024;

    // Most recently drawn first.
    mutable std::vector<QPalette> palettes_;
    mutable QHash<qint64, QPalette> sharedByKey_;
};
