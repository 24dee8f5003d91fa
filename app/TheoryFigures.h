#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <map>
#include <memory>

class QWidget;

namespace theory
{
struct Figure;
}

// Draws the theory's figures with the simulations' own code: for a figure of a view at a
// link's state, the screen is made off screen through the registry (plugins included), set
// to the state as a link sets it, and the figure whose save dialog names the view is drawn.
// The screens are never shown. A chapter asks for its figures one after the other, so each
// screen made is kept until the event loop runs again, and then let go.
class TheoryFigures : public QObject
{
    Q_OBJECT

public:
    // `screenSize` is the size the main window gives a screen, at which the figures are laid
    // out as a user sees them.
    explicit TheoryFigures(const QSize& screenSize, QObject* parent = nullptr);
    ~TheoryFigures() override;

    // The figure at `size` (device-independent pixels) and `pixelRatio`; a null image when
    // the link is refused, the screen cannot be made or has no such figure.
    QImage draw(const theory::Figure& figure, const QSize& size, qreal pixelRatio);

private:
    QWidget* screenFor(const QString& key);
    void forgetScreens();

    // Each holds one screen made for figures, by registry key.
    std::map<QString, std::unique_ptr<QWidget>> screens_;
    bool forgetScheduled_ = false;
    QSize screenSize_;
};
