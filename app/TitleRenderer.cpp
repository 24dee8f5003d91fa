#include "app/TitleRenderer.h"

#include "app/TitleMesh.h"
#include "app/TitleScene.h"

#include <QColor>
#include <QFile>
#include <QFont>
#include <QMatrix4x4>
#include <QOffscreenSurface>
#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <cmath>

// Resources of a static library are only linked in when something names them.
static void InitTitleResources()
{
    Q_INIT_RESOURCE(title);
}

namespace
{

using namespace TitleScene;

// The layout's frame has y down and z away from the viewer; OpenGL's has y up and z
// towards the viewer. Both are right-handed, so the change is a half turn about x: it
// keeps turns about x, and reverses turns about y and z.
QVector3D ToGl(const Vector3& v)
{
    return QVector3D(static_cast<float>(v.x), static_cast<float>(-v.y), static_cast<float>(-v.z));
}

QMatrix4x4 TurnToGl(const Vector3& turn)
{
    QMatrix4x4 m;
    m.rotate(static_cast<float>(-turn.z), 0, 0, 1);
    m.rotate(static_cast<float>(-turn.y), 0, 1, 0);
    m.rotate(static_cast<float>(turn.x), 1, 0, 0);
    return m;
}

QVector3D Rgb(std::uint32_t argb)
{
    const QColor c = QColor::fromRgba(argb);
    return QVector3D(c.redF(), c.greenF(), c.blueF()) * c.alphaF();
}

struct Solid {
    QOpenGLBuffer buffer{QOpenGLBuffer::VertexBuffer};
    int vertexCount = 0;
    LightMaterial material{};

    bool Upload(const TriangleList& mesh, const LightMaterial& m)
    {
        material = m;
        vertexCount = static_cast<int>(mesh.size());
        if (!buffer.create() || !buffer.bind())
            return false;
        buffer.allocate(mesh.data(), static_cast<int>(mesh.size() * sizeof(MeshVertex)));
        buffer.release();
        return vertexCount > 0;
    }
};

} // namespace

struct TitleRenderer::Gl {
    QOffscreenSurface surface;
    QOpenGLContext context;
    std::unique_ptr<QOpenGLFramebufferObject> sphereOnly;
    std::unique_ptr<QOpenGLFramebufferObject> multisampled;
    std::unique_ptr<QOpenGLFramebufferObject> resolved;
    std::unique_ptr<QOpenGLShaderProgram> program = std::make_unique<QOpenGLShaderProgram>();
    Solid sphere;
    Solid text;
    QMatrix4x4 projection;
    QMatrix4x4 view;
    QMatrix4x4 textPlacement;
    QVector3D textLow;
    QVector3D textHigh;
    QSize size;
    int locPosition = -1;
    int locNormal = -1;

    ~Gl()
    {
        // Buffers and framebuffers must go while their context is current.
        if (context.makeCurrent(&surface)) {
            sphereOnly.reset();
            multisampled.reset();
            resolved.reset();
            sphere.buffer.destroy();
            text.buffer.destroy();
            program.reset();
            context.doneCurrent();
        }
    }

    void Draw(QOpenGLFunctions& f, Solid& solid, const QMatrix4x4& model)
    {
        const QMatrix4x4 modelView = view * model;
        program->setUniformValue("modelViewProjection", projection * modelView);
        program->setUniformValue("modelView", modelView);
        program->setUniformValue("normalMatrix", modelView.normalMatrix());
        program->setUniformValue("diffuse", Rgb(solid.material.diffuse));
        program->setUniformValue("ambient", Rgb(solid.material.ambient));
        program->setUniformValue("emissive", Rgb(solid.material.emissive));
        program->setUniformValue("specular", Rgb(solid.material.specular));
        program->setUniformValue("shininess", solid.material.shininess);
        solid.buffer.bind();
        program->setAttributeBuffer(locPosition, GL_FLOAT, offsetof(MeshVertex, position), 3,
                                    sizeof(MeshVertex));
        program->setAttributeBuffer(locNormal, GL_FLOAT, offsetof(MeshVertex, normal), 3,
                                    sizeof(MeshVertex));
        f.glDrawArrays(GL_TRIANGLES, 0, solid.vertexCount);
        solid.buffer.release();
    }

    // The pixels (rows from the top) that the word's box can cover when placed so.
    QRect ScreenArea(const QMatrix4x4& model) const
    {
        const QMatrix4x4 toClip = projection * view * model;
        float left = size.width(), top = size.height(), right = 0, bottom = 0;
        for (int corner = 0; corner < 8; ++corner) {
            const QVector3D p((corner & 1) ? textHigh.x() : textLow.x(),
                              (corner & 2) ? textHigh.y() : textLow.y(),
                              (corner & 4) ? textHigh.z() : textLow.z());
            const QVector4D clip = toClip.map(QVector4D(p, 1.0f));
            if (clip.w() <= 0.0f)
                return QRect(QPoint(0, 0), size);
            const float x = (clip.x() / clip.w() * 0.5f + 0.5f) * size.width();
            const float y = (clip.y() / clip.w() * 0.5f + 0.5f) * size.height();
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
        // A pixel of margin each way for the anti-aliased rim.
        return QRect(QPoint(int(std::floor(left)) - 1, int(std::floor(top)) - 1),
                     QPoint(int(std::ceil(right)) + 1, int(std::ceil(bottom)) + 1))
            .intersected(QRect(QPoint(0, 0), size));
    }

    bool Build(const QFont& font)
    {
        if (!QOpenGLFramebufferObject::hasOpenGLFramebufferBlit())
            return false;
        QOpenGLFramebufferObjectFormat msaa;
        msaa.setAttachment(QOpenGLFramebufferObject::Depth);
        msaa.setSamples(Viewport3D1Camera.samples);
        sphereOnly = std::make_unique<QOpenGLFramebufferObject>(size, msaa);
        multisampled = std::make_unique<QOpenGLFramebufferObject>(size, msaa);
        resolved = std::make_unique<QOpenGLFramebufferObject>(size);
        if (!sphereOnly->isValid() || !multisampled->isValid() || !resolved->isValid())
            return false;

        if (!program->addShaderFromSourceFile(QOpenGLShader::Vertex,
                                              QStringLiteral(":/title/title.vert")) ||
            !program->addShaderFromSourceFile(QOpenGLShader::Fragment,
                                              QStringLiteral(":/title/title.frag")) ||
            !program->link())
            return false;
        locPosition = program->attributeLocation("position");
        locNormal = program->attributeLocation("normal");
        if (locPosition < 0 || locNormal < 0)
            return false;
        // The linked program is all that is drawn with; the compiled stages would only
        // hold the driver's copies of their sources and intermediate code.
        program->removeAllShaders();

        QFont textFont = font;
        textFont.setBold(Text3D1.bold);
        const TriangleList sphereMesh =
            BuildSphere(static_cast<float>(Sphere1.diameter), Sphere1.slices, Sphere1.stacks);
        const TriangleList textMesh = BuildExtrudedText(QString::fromLatin1(Text3D1.text), textFont,
                                                        static_cast<float>(Text3D1.fontSize),
                                                        static_cast<float>(Text3D1.box.z));
        if (textMesh.empty())
            return false;
        textLow = textHigh =
            QVector3D(textMesh[0].position[0], textMesh[0].position[1], textMesh[0].position[2]);
        for (const MeshVertex& v : textMesh) {
            const QVector3D p(v.position[0], v.position[1], v.position[2]);
            textLow = QVector3D(std::min(textLow.x(), p.x()), std::min(textLow.y(), p.y()),
                                std::min(textLow.z(), p.z()));
            textHigh = QVector3D(std::max(textHigh.x(), p.x()), std::max(textHigh.y(), p.y()),
                                 std::max(textHigh.z(), p.z()));
        }
        if (!sphere.Upload(sphereMesh, GouraudMaterialSource1) ||
            !text.Upload(textMesh, GouraudMaterialSource2))
            return false;

        // Row 0 of what glReadPixels returns is the bottom row; flipping the projection
        // makes it the top row, as QImage wants, without a copy.
        projection.scale(1.0f, -1.0f, 1.0f);
        projection.perspective(static_cast<float>(Viewport3D1Camera.verticalFieldOfView),
                               static_cast<float>(size.width()) / size.height(), 1.0f, 100.0f);
        const QMatrix4x4 mount = TurnToGl({Viewport3D1Camera.mountTurnX, 0.0, 0.0});
        const QVector3D eye = mount.map(ToGl({0.0, 0.0, -Viewport3D1Camera.distance}));
        view.lookAt(eye, QVector3D(0, 0, 0), mount.mapVector(QVector3D(0, 1, 0)));
        const QVector3D shining = TurnToGl(Light1.turn).mapVector(ToGl({0.0, 0.0, 1.0}));
        textPlacement.translate(ToGl(Text3D1.centre));
        textPlacement *= TurnToGl(Text3D1.turn);

        QOpenGLFunctions& f = *context.functions();
        f.glEnable(GL_DEPTH_TEST);
        // Both solids are closed, so faces turned away are hidden anyway. The flipped
        // projection mirrors the winding on screen.
        f.glEnable(GL_CULL_FACE);
        f.glFrontFace(GL_CW);
        f.glClearColor(0, 0, 0, 0);
        program->bind();
        program->setUniformValue("towardsLight", view.mapVector(-shining).normalized());
        program->setUniformValue("lightColour", Rgb(Light1.colour));
        program->enableAttributeArray(locPosition);
        program->enableAttributeArray(locNormal);

        // The sphere is one colour all over and turns about its own axis under a fixed
        // light and camera, so its picture never changes: it is drawn once, colour and
        // depth, and every frame starts from it.
        sphereOnly->bind();
        f.glViewport(0, 0, size.width(), size.height());
        f.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        Draw(f, sphere, QMatrix4x4());
        sphereOnly->release();
        sphere.buffer.destroy(); // never drawn again
        return f.glGetError() == GL_NO_ERROR;
    }
};

TitleRenderer::TitleRenderer() = default;
TitleRenderer::~TitleRenderer() = default;

bool TitleRenderer::Initialise(QSize pixelSize, double devicePixelRatio, const QFont& font)
{
    InitTitleResources();
    gl_.reset();
    if (pixelSize.isEmpty())
        return false;
    auto gl = std::make_unique<Gl>();
    gl->size = pixelSize;

    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setDepthBufferSize(24);
    format.setAlphaBufferSize(8);
    gl->context.setFormat(format);
    if (!gl->context.create() || gl->context.isOpenGLES())
        return false;
    gl->surface.setFormat(gl->context.format());
    gl->surface.create();
    if (!gl->surface.isValid() || !gl->context.makeCurrent(&gl->surface))
        return false;
    if (!gl->Build(font))
        return false; // releases what was made while the context is still current
    gl->context.doneCurrent();

    // Read back as BGRA, which in memory is exactly a premultiplied ARGB32 image.
    scene_ = QImage(pixelSize, QImage::Format_ARGB32_Premultiplied);
    glow_ = QImage(pixelSize, QImage::Format_ARGB32_Premultiplied);
    glow_.fill(Qt::transparent);
    scene_.setDevicePixelRatio(devicePixelRatio);
    glow_.setDevicePixelRatio(devicePixelRatio);
    devicePixelRatio_ = devicePixelRatio;
    const std::size_t pixels = static_cast<std::size_t>(pixelSize.width()) * pixelSize.height();
    alphaA_.assign(pixels, 0);
    alphaB_.assign(pixels, 0);
    // Softness is a share of a nominal ten-pixel reach, blurred twice below.
    glowRadius_ =
        std::max(1, static_cast<int>(std::lround(GlowEffect1.softness * 10.0 * devicePixelRatio)));
    textArea_ = QRect(QPoint(0, 0), pixelSize); // the first frame fills everything
    gl_ = std::move(gl);
    firstFrame_ = true;
    return true;
}

bool TitleRenderer::Render(double sphereAngle)
{
    if (!gl_ || !gl_->context.makeCurrent(&gl_->surface))
        return false;
    Gl& gl = *gl_;
    QOpenGLFunctions& f = *gl.context.functions();

    // Only where the word is or was can the picture change; everything else is the
    // sphere and the empty background as they were. Rows from the top of the image are
    // rows from the bottom for OpenGL here, because the projection is flipped.
    const QMatrix4x4 textModel = TurnToGl({0.0, sphereAngle, 0.0}) * gl.textPlacement;
    const QRect textArea = gl.ScreenArea(textModel);
    const QRect area = textArea.united(textArea_);
    textArea_ = textArea;
    if (area.isEmpty()) {
        gl.context.doneCurrent();
        changed_ = QRect();
        return true;
    }

    QOpenGLFramebufferObject::blitFramebuffer(gl.multisampled.get(), area, gl.sphereOnly.get(),
                                              area, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl.multisampled->bind();
    f.glViewport(0, 0, gl.size.width(), gl.size.height());
    gl.program->bind();
    gl.Draw(f, gl.text, textModel);
    gl.program->release();

    QOpenGLFramebufferObject::blitFramebuffer(gl.resolved.get(), area, gl.multisampled.get(), area);
    gl.resolved->bind();
    f.glPixelStorei(GL_PACK_ROW_LENGTH, scene_.bytesPerLine() / 4);
    f.glReadPixels(area.x(), area.y(), area.width(), area.height(), GL_BGRA, GL_UNSIGNED_BYTE,
                   scene_.scanLine(area.y()) + area.x() * 4);
    f.glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    gl.resolved->release();
    const bool drawn = f.glGetError() == GL_NO_ERROR;
    gl.context.doneCurrent();
    if (!drawn)
        return false;

    LayGlow(area);
#if defined(__GLIBC__)
    if (firstFrame_) {
        // The driver compiles its shaders on first use, which leaves megabytes of freed
        // scratch memory in the heap; give it back rather than carry it for the life of
        // the window.
        malloc_trim(0);
    }
#endif
    firstFrame_ = false;
    return true;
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
