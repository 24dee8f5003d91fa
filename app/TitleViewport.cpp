#include "app/TitleViewport.h"

#include "app/TitleRenderer.h"
#include "app/TitleSpin.h"

#include <QPainter>
#include <QTimer>
#include <cmath>

namespace
{
// The spin never needs more: at its fastest the sphere turns about four degrees between
// frames, and every frame is drawn on the CPU.
constexpr int kFrameIntervalMs = 33;
// Near the ends of each leg the angle barely moves; frames that would look the same are
// not drawn.
constexpr double kSmallestVisibleTurn = 0.05;
} // namespace

TitleViewport::TitleViewport(QWidget* parent) : QWidget(parent)
{
    sinceCreation_.start();
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    FloatAnimation1 = new QTimer(this);
    FloatAnimation1->setObjectName(QStringLiteral("FloatAnimation1"));
    FloatAnimation1->setInterval(kFrameIntervalMs);
    connect(FloatAnimation1, &QTimer::timeout, this, &TitleViewport::NextFrame);
}

TitleViewport::~TitleViewport() = default;

void TitleViewport::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (renderer_) {
        NextFrame();
        FloatAnimation1->start();
    }
}

void TitleViewport::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Covered by a simulation screen: the spin keeps its clock but costs nothing.
    FloatAnimation1->stop();
}

void TitleViewport::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    DropScene();
}

void TitleViewport::DropScene()
{
    if (!renderer_)
        return;
    renderer_.reset();
    FloatAnimation1->stop();
    update();
}

void TitleViewport::paintEvent(QPaintEvent*)
{
    // Moved to a screen of another pixel density: drawn afresh at the new one.
    if (renderer_ && renderer_->Scene().devicePixelRatio() != devicePixelRatioF())
        DropScene();
    if (!renderer_) {
        // The window's first frame goes out without waiting for the scene to be set up;
        // the scene follows as soon as the event loop is free again.
        if (!preparing_) {
            preparing_ = true;
            QTimer::singleShot(0, this, &TitleViewport::PrepareScene);
        }
        return;
    }
    QPainter painter(this);
    painter.drawImage(0, 0, renderer_->Glow());
    painter.drawImage(0, 0, renderer_->Scene());
}

void TitleViewport::PrepareScene()
{
    preparing_ = false;
    if (renderer_)
        return;
    auto renderer = std::make_unique<TitleRenderer>();
    // Drawn at the screen's own pixel density, so it is never scaled up.
    const qreal ratio = devicePixelRatioF();
    const QSize pixels(static_cast<int>(std::ceil(width() * ratio)),
                       static_cast<int>(std::ceil(height() * ratio)));
    if (!renderer->Initialise(pixels, ratio, font()))
        return; // nothing to draw in an empty viewport
    renderer_ = std::move(renderer);
    frameAngle_ = std::nan("");
    NextFrame();
    update();
    if (isVisible())
        FloatAnimation1->start();
}

void TitleViewport::NextFrame()
{
    if (!renderer_ || !isVisible())
        return;
    const double angle =
        TitleSpin::AngleAt(static_cast<double>(sinceCreation_.nsecsElapsed()) * 1e-9);
    if (std::abs(angle - frameAngle_) < kSmallestVisibleTurn)
        return;
    renderer_->Render(angle);
    frameAngle_ = angle;
    update(renderer_->Changed());
}
