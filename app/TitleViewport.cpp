#include "app/TitleViewport.h"

#include "app/TitleRenderer.h"
#include "app/TitleScene.h"
#include "app/TitleSpin.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTimer>
#include <cmath>

namespace
{
const QColor kTomato = QColor::fromRgba(TitleScene::GouraudMaterialSource1.diffuse);
const QColor kTurquoise = QColor::fromRgba(TitleScene::GouraudMaterialSource2.diffuse);
const QColor kGold = QColor::fromRgba(TitleScene::GlowEffect1.colour);

// The spin never needs more: at its fastest the sphere turns about four degrees between
// frames, and a software rasteriser pays for every frame.
constexpr int kFrameIntervalMs = 33;
// Near the ends of each leg the angle barely moves; frames that would look the same are
// not drawn.
constexpr double kSmallestVisibleTurn = 0.05;

// Platforms that show nothing on a screen; they have no OpenGL worth starting.
bool PlatformWithoutScreen()
{
    const QString name = QGuiApplication::platformName();
    return name == QLatin1String("offscreen") || name == QLatin1String("minimal");
}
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
    if (PlatformWithoutScreen())
        drawing_ = Drawing::Flat;
}

TitleViewport::~TitleViewport() = default;

void TitleViewport::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (drawing_ == Drawing::Scene) {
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
    if (drawing_ == Drawing::Scene) {
        renderer_.reset();
        FloatAnimation1->stop();
        drawing_ = Drawing::Pending;
        update();
    }
}

void TitleViewport::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    switch (drawing_) {
    case Drawing::Pending:
        // The window's first frame goes out without waiting for OpenGL to start; the
        // scene follows as soon as the event loop is free again.
        if (!preparing_) {
            preparing_ = true;
            QTimer::singleShot(0, this, &TitleViewport::PrepareScene);
        }
        break;
    case Drawing::Scene:
        painter.drawImage(0, 0, renderer_->Glow());
        painter.drawImage(0, 0, renderer_->Scene());
        break;
    case Drawing::Flat:
        PaintFlat(painter);
        break;
    }
}

void TitleViewport::PrepareScene()
{
    preparing_ = false;
    if (drawing_ != Drawing::Pending)
        return;
    renderer_ = std::make_unique<TitleRenderer>();
    const qreal ratio = devicePixelRatioF();
    const QSize pixels(static_cast<int>(std::ceil(width() * ratio)),
                       static_cast<int>(std::ceil(height() * ratio)));
    if (!renderer_->Initialise(pixels, ratio, font())) {
        FallBackToFlat();
        return;
    }
    drawing_ = Drawing::Scene;
    frameAngle_ = std::nan("");
    NextFrame();
    update();
    if (isVisible())
        FloatAnimation1->start();
}

void TitleViewport::NextFrame()
{
    if (drawing_ != Drawing::Scene || !isVisible())
        return;
    const double angle =
        TitleSpin::AngleAt(static_cast<double>(sinceCreation_.nsecsElapsed()) * 1e-9);
    if (std::abs(angle - frameAngle_) < kSmallestVisibleTurn)
        return;
    if (!renderer_->Render(angle)) {
        FallBackToFlat();
        return;
    }
    frameAngle_ = angle;
    update(renderer_->Changed());
}

void TitleViewport::FallBackToFlat()
{
    FloatAnimation1->stop();
    renderer_.reset();
    drawing_ = Drawing::Flat;
    update();
}

void TitleViewport::PaintFlat(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(width() / 2.0, height() / 2.0);
    // Laid out like the 3D scene seen at rest: the sphere in the middle at the size the
    // camera shows it, the word across its upper half, the light from lower left.
    const qreal radius = height() * 0.24;

    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(static_cast<int>(height() * 0.17));
    QPainterPath word;
    word.addText(0, 0, font, QStringLiteral("Veltrano"));
    const QRectF bounds = word.boundingRect();
    word.translate(centre.x() - bounds.center().x(),
                   centre.y() - radius * 0.45 - bounds.center().y());

    QPainterPath silhouette;
    silhouette.addEllipse(centre, radius, radius);
    silhouette = silhouette.united(word);

    painter.save();
    for (int ring = 6; ring >= 1; --ring) {
        QColor glow = kGold;
        glow.setAlphaF(TitleScene::GlowEffect1.opacity * 0.12);
        painter.setPen(QPen(glow, ring * 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(silhouette);
    }
    painter.restore();

    QRadialGradient shade(centre + QPointF(-radius * 0.1, radius * 0.45), radius * 1.4);
    shade.setColorAt(0.0, kTomato.lighter(140));
    shade.setColorAt(0.6, kTomato);
    shade.setColorAt(1.0, kTomato.darker(170));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawEllipse(centre, radius, radius);

    painter.setBrush(kTurquoise);
    painter.setPen(QPen(kTurquoise.darker(150), 1.0));
    painter.drawPath(word);
}
