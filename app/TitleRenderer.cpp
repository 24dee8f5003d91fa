#include "app/TitleRenderer.h"

#include "app/TitleScene.h"

#include <QColor>
#include <QFont>
#include <algorithm>
#include <cmath>

namespace
{

using namespace TitleScene;
namespace sr = SoftwareRasterizer;

// The layout's frame has y down and z away from the viewer; the renderer's has y up and
// z towards the viewer, as the meshes are built. Both are right-handed, so the change is
// a half turn about x: it keeps turns about x, and reverses turns about y and z.
QVector3D Converted(const Vector3& v)
{
    return QVector3D(static_cast<float>(v.x), static_cast<float>(-v.y), static_cast<float>(-v.z));
}

QMatrix4x4 ConvertedTurn(const Vector3& turn)
{
    QMatrix4x4 m;
    m.rotate(static_cast<float>(-turn.z), 0, 0, 1);
    m.rotate(static_cast<float>(-turn.y), 0, 1, 0);
    m.rotate(static_cast<float>(turn.x), 1, 0, 0);
    return m;
}

sr::Vector3 Rgb(std::uint32_t argb)
{
    const QColor c = QColor::fromRgba(argb);
    const auto a = static_cast<float>(c.alphaF());
    return {static_cast<float>(c.redF()) * a, static_cast<float>(c.greenF()) * a,
            static_cast<float>(c.blueF()) * a};
}

sr::Material Converted(const LightMaterial& m)
{
    return {Rgb(m.diffuse), Rgb(m.ambient), Rgb(m.emissive), Rgb(m.specular), m.shininess};
}

sr::Box Scaled(const sr::Box& pixels, int samplesPerSide)
{
    const int s = samplesPerSide;
    return {s * pixels.left, s * pixels.top, s * pixels.right, s * pixels.bottom};
}

// The pixels that hold any of the given samples.
sr::Box PixelsOf(const sr::Box& samples, int samplesPerSide)
{
    if (samples.Empty())
        return {};
    const int s = samplesPerSide;
    return {samples.left / s, samples.top / s, (samples.right + s - 1) / s,
            (samples.bottom + s - 1) / s};
}

} // namespace

bool TitleRenderer::Initialise(QSize pixelSize, double devicePixelRatio, const QFont& font)
{
    if (pixelSize.isEmpty())
        return false;
    const int width = pixelSize.width(), height = pixelSize.height();

    QFont textFont = font;
    textFont.setBold(Text3D1.bold);
    // Without any outline in the font the sphere still turns, only without its word.
    text_ =
        BuildExtrudedText(QString::fromLatin1(Text3D1.text), textFont,
                          static_cast<float>(Text3D1.fontSize), static_cast<float>(Text3D1.box.z));
    projected_.reserve(text_.size());

    projection_ = QMatrix4x4();
    projection_.perspective(static_cast<float>(Viewport3D1Camera.verticalFieldOfView),
                            static_cast<float>(width) / static_cast<float>(height), 1.0f, 100.0f);
    const QMatrix4x4 mount = ConvertedTurn({Viewport3D1Camera.mountTurnX, 0.0, 0.0});
    const QVector3D eye = mount.map(Converted(Vector3{0.0, 0.0, -Viewport3D1Camera.distance}));
    view_ = QMatrix4x4();
    view_.lookAt(eye, QVector3D(0, 0, 0), mount.mapVector(QVector3D(0, 1, 0)));
    textPlacement_ = QMatrix4x4();
    textPlacement_.translate(Converted(Text3D1.centre));
    textPlacement_ *= ConvertedTurn(Text3D1.turn);

    const QVector3D shining =
        ConvertedTurn(Light1.turn).mapVector(Converted(Vector3{0.0, 0.0, 1.0}));
    const QVector3D towardsLight = view_.mapVector(-shining).normalized();
    light_ = {{towardsLight.x(), towardsLight.y(), towardsLight.z()}, Rgb(Light1.colour)};
    textMaterial_ = Converted(GouraudMaterialSource2);

    // The sphere is one colour all over and turns about its own axis under a fixed light
    // and camera, so its picture never changes: it is drawn once, colour and depth, and
    // every frame starts from it. Its mesh is not needed after that.
    // On a screen of twice the density or more, a pixel is a quarter of the size or less,
    // and one sample each is as smooth as four are on an ordinary screen: the word then
    // costs what it costs there rather than four times as much.
    samplesPerSide_ = devicePixelRatio >= 2.0 ? 1 : 2;
    sphere_ = sr::SampleBuffer(samplesPerSide_ * width, samplesPerSide_ * height);
    {
        const TriangleList sphere =
            BuildSphere(static_cast<float>(Sphere1.diameter), Sphere1.slices, Sphere1.stacks);
        std::vector<sr::ScreenVertex> projected;
        projector_.SetCamera(view_.constData(), projection_.constData(), sphere_.Width(),
                             sphere_.Height());
        projector_.Project(sphere, projected);
        projector_.Draw(sphere, projected, Converted(GouraudMaterialSource1), light_, sphere_,
                        sphere_.Bounds());
    }
    frame_ = sphere_;

    scene_ = QImage(pixelSize, QImage::Format_ARGB32_Premultiplied);
    glow_ = QImage(pixelSize, QImage::Format_ARGB32_Premultiplied);
    glow_.fill(Qt::transparent);
    scene_.setDevicePixelRatio(devicePixelRatio);
    glow_.setDevicePixelRatio(devicePixelRatio);
    devicePixelRatio_ = devicePixelRatio;
    const sr::Box everything{0, 0, width, height};
    Resolve(everything);
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    alphaA_.assign(pixels, 0);
    alphaB_.assign(pixels, 0);
    // Softness is a share of a nominal ten-pixel reach, blurred twice below.
    glowRadius_ =
        std::max(1, static_cast<int>(std::lround(GlowEffect1.softness * 10.0 * devicePixelRatio)));
    textArea_ = everything; // the first frame lays the glow everywhere
    return true;
}

void TitleRenderer::Render(double sphereAngle)
{
    // Only where the word is or was can the picture change; everything else is the
    // sphere and the empty background as they were.
    const QMatrix4x4 modelView = view_ * ConvertedTurn({0.0, sphereAngle, 0.0}) * textPlacement_;
    projector_.SetCamera(modelView.constData(), projection_.constData(), frame_.Width(),
                         frame_.Height());
    const sr::Box textArea = PixelsOf(projector_.Project(text_, projected_), samplesPerSide_);
    const sr::Box area = textArea.United(textArea_);
    textArea_ = textArea;
    if (area.Empty()) {
        changed_ = QRect();
        return;
    }

    const sr::Box samples = Scaled(area, samplesPerSide_);
    frame_.CopyFrom(sphere_, samples);
    projector_.Draw(text_, projected_, textMaterial_, light_, frame_, samples);
    Resolve(area);
    LayGlow(QRect(area.left, area.top, area.right - area.left, area.bottom - area.top));
}

void TitleRenderer::Resolve(const SoftwareRasterizer::Box& pixels)
{
    auto* out = reinterpret_cast<std::uint32_t*>(scene_.bits());
    const std::ptrdiff_t stride = scene_.bytesPerLine() / 4;
    if (samplesPerSide_ == 2)
        sr::Downsample(frame_, pixels, out, stride);
    else
        sr::CopyPixels(frame_, pixels, out, stride);
}

void TitleRenderer::LayGlow(const QRect& drawn)
{
    // The glow can change only within its reach of what was redrawn; to get it right
    // there, the blur reads the silhouette as far again beyond.
    const int reach = 2 * glowRadius_;
    const QRect changed = drawn.adjusted(-reach, -reach, reach, reach).intersected(scene_.rect());
    const QRect area = changed.adjusted(-reach, -reach, reach, reach).intersected(scene_.rect());
    changed_ = QRectF(QPointF(changed.topLeft()) / devicePixelRatio_,
                      QSizeF(changed.size()) / devicePixelRatio_)
                   .toAlignedRect();

    const int x0 = area.left(), y0 = area.top(), aw = area.width(), ah = area.height();
    for (int y = 0; y < ah; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(scene_.constScanLine(y0 + y)) + x0;
        unsigned char* out = &alphaA_[static_cast<std::size_t>(y) * aw];
        for (int x = 0; x < aw; ++x)
            out[x] = static_cast<unsigned char>(qAlpha(line[x]));
    }

    // Two box passes each way approximate a Gaussian of the silhouette cheaply. The
    // division by the box size is a fixed-point multiplication.
    const int r = glowRadius_;
    const int reciprocal = (1 << 16) / (2 * r + 1) + 1;
    const auto blurLine = [&](const unsigned char* in, unsigned char* out, int count, int stride) {
        int sum = 0;
        for (int i = 0; i <= r && i < count; ++i)
            sum += in[i * stride];
        for (int i = 0; i < count; ++i) {
            out[i * stride] = static_cast<unsigned char>(std::min(255, (sum * reciprocal) >> 16));
            if (i - r >= 0)
                sum -= in[(i - r) * stride];
            if (i + r + 1 < count)
                sum += in[(i + r + 1) * stride];
        }
    };
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < ah; ++y)
            blurLine(&alphaA_[static_cast<std::size_t>(y) * aw],
                     &alphaB_[static_cast<std::size_t>(y) * aw], aw, 1);
        for (int x = 0; x < aw; ++x)
            blurLine(&alphaB_[static_cast<std::size_t>(x)], &alphaA_[static_cast<std::size_t>(x)],
                     ah, aw);
    }

    // Doubling the blurred coverage makes the halo full strength at the rim and lets it
    // fade outwards, rather than half strength everywhere. Under the scene it is hidden
    // by the scene itself when painted.
    const QColor gold = QColor::fromRgba(GlowEffect1.colour);
    const int opacity = static_cast<int>(std::lround(GlowEffect1.opacity * 256.0));
    QRgb palette[256];
    for (int a = 0; a < 256; ++a) {
        const int strength = std::min(255, 2 * a) * opacity >> 8;
        palette[a] = qRgba(gold.red() * strength / 255, gold.green() * strength / 255,
                           gold.blue() * strength / 255, strength);
    }
    for (int y = changed.top(); y <= changed.bottom(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(glow_.scanLine(y));
        const unsigned char* blurred = &alphaA_[static_cast<std::size_t>(y - y0) * aw] - x0;
        for (int x = changed.left(); x <= changed.right(); ++x)
            out[x] = palette[blurred[x]];
    }
}
