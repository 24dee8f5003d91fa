#include "screen/SharedPaletteStyle.h"

#include <QStyleOption>
#include <algorithm>

namespace
{

// Calls draw with a copy of option, of option's own class, that carries palette in
// option's colour group. Returns false, drawing nothing, when option is not of class
// Option; the class is told by type and version, as qstyleoption_cast tells it.
template <typename Option, typename Draw>
bool DrawCopyAs(const QStyleOption* option, const QPalette& palette, const Draw& draw)
{
    if (option->type != Option::Type || option->version != Option::Version)
        return false;
    Option copy(*static_cast<const Option*>(option));
    copy.palette = palette;
    copy.palette.setCurrentColorGroup(option->palette.currentColorGroup());
    draw(&copy);
    return true;
}

template <typename... Options, typename Draw>
bool DrawCopyAsAnyOf(const QStyleOption* option, const QPalette& palette, const Draw& draw)
{
    return (DrawCopyAs<Options>(option, palette, draw) || ...);
}

// Complex controls are also drawn as plain controls and primitives (a tool button's
// panel, its label), so every list holds them.
template <typename Draw>
bool DrawComplexCopy(const QStyleOption* option, const QPalette& palette, const Draw& draw)
{
    return DrawCopyAsAnyOf<QStyleOptionComplex, QStyleOptionSlider, QStyleOptionSpinBox,
                           QStyleOptionToolButton, QStyleOptionComboBox, QStyleOptionTitleBar,
                           QStyleOptionGroupBox, QStyleOptionSizeGrip>(option, palette, draw);
}

template <typename Draw>
bool DrawAnyCopy(const QStyleOption* option, const QPalette& palette, const Draw& draw)
{
    return DrawCopyAsAnyOf<QStyleOption, QStyleOptionFocusRect, QStyleOptionFrame,
                           QStyleOptionTabWidgetFrame, QStyleOptionTabBarBase, QStyleOptionHeader,
                           QStyleOptionHeaderV2, QStyleOptionButton, QStyleOptionTab,
                           QStyleOptionToolBar, QStyleOptionProgressBar, QStyleOptionMenuItem,
                           QStyleOptionDockWidget, QStyleOptionViewItem, QStyleOptionToolBox,
                           QStyleOptionRubberBand, QStyleOptionGraphicsItem>(option, palette,
                                                                             draw) ||
           DrawComplexCopy(option, palette, draw);
}

// Draws with a copy of option that carries the style's shared palette, when that palette
// is not option's own and drawCopy knows option's class; otherwise with option as it is.
template <typename DrawCopy, typename Draw>
void DrawShared(const SharedPaletteStyle& style, const QStyleOption* option,
                const DrawCopy& drawCopy, const Draw& draw)
{
    if (option) {
        const QPalette shared = style.Shared(option->palette);
        if (!shared.isCopyOf(option->palette) && drawCopy(option, shared, draw))
            return;
    }
    draw(option);
}

const auto kAnyCopy = [](const QStyleOption* option, const QPalette& palette, const auto& draw) {
    return DrawAnyCopy(option, palette, draw);
};
const auto kComplexCopy = [](const QStyleOption* option, const QPalette& palette,
                             const auto& draw) { return DrawComplexCopy(option, palette, draw); };

} // namespace

SharedPaletteStyle::SharedPaletteStyle(QStyle* base) : QProxyStyle(base) {}

QPalette SharedPaletteStyle::Shared(const QPalette& palette) const
{
    const qint64 key = palette.cacheKey();
    if (const auto known = sharedByKey_.constFind(key); known != sharedByKey_.cend())
        return *known;
    auto found = std::find_if(palettes_.begin(), palettes_.end(),
                              [&](const QPalette& known) { return known == palette; });
    if (found == palettes_.end()) {
        if (palettes_.size() == kRememberedPalettes)
            palettes_.pop_back();
        palettes_.insert(palettes_.begin(), palette);
    } else {
        std::rotate(palettes_.begin(), found, found + 1);
    }
    if (sharedByKey_.size() == kRememberedObjects)
        sharedByKey_.clear();
    sharedByKey_.insert(key, palettes_.front());
    return palettes_.front();
}

void SharedPaletteStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                       QPainter* painter, const QWidget* widget) const
{
    DrawShared(*this, option, kAnyCopy, [&](const QStyleOption* drawn) {
        QProxyStyle::drawPrimitive(element, drawn, painter, widget);
    });
}

void SharedPaletteStyle::drawControl(ControlElement element, const QStyleOption* option,
                                     QPainter* painter, const QWidget* widget) const
{
    DrawShared(*this, option, kAnyCopy, [&](const QStyleOption* drawn) {
        QProxyStyle::drawControl(element, drawn, painter, widget);
    });
}

void SharedPaletteStyle::drawComplexControl(ComplexControl control,
                                            const QStyleOptionComplex* option, QPainter* painter,
                                            const QWidget* widget) const
{
    DrawShared(*this, option, kComplexCopy, [&](const QStyleOption* drawn) {
        QProxyStyle::drawComplexControl(control, static_cast<const QStyleOptionComplex*>(drawn),
                                        painter, widget);
    });
}
