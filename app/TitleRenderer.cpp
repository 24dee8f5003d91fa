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
    std::unique_ptr<QOpenGLFramebufferObject> multisampled;
    std::unique_ptr<QOpenGLFramebufferObject> resolved;
    std::unique_ptr<QOpenGLShaderProgram> program = std::make_unique<QOpenGLShaderProgram>();
    Solid sphere;
    Solid text;
    QMatrix4x4 projection;
    QMatrix4x4 view;
    QVector3D towardsLight;
    QMatrix4x4 textPlacement;
    QSize size;
    int locPosition = -1;
    int locNormal = -1;

    ~Gl()
    {
        // Buffers and framebuffers must go while their context is current.
        if (context.makeCurrent(&surface)) {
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
};

TitleRenderer::TitleRenderer() = default;
TitleRenderer::~TitleRenderer() = default;

bool TitleRenderer::Initialise(QSize pixelSize, double devicePixelRatio, const QFont& font)
{
    InitTitleResources();
    gl_.reset();
    auto gl = std::make_unique<Gl>();
    gl->size = pixelSize;
    if (pixelSize.isEmpty())
        return false;

    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setDepthBufferSize(24);
    format.setAlphaBufferSize(8);
    gl->context.setFormat(format);
    if (!gl->context.create())
        return false;
    gl->surface.setFormat(gl->context.format());
    gl->surface.create();
    if (!gl->surface.isValid() || !gl->context.makeCurrent(&gl->surface))
        return false;

    const bool ready = [&] {
        if (!QOpenGLFramebufferObject::hasOpenGLFramebufferBlit())
            return false;
        QOpenGLFramebufferObjectFormat msaa;
        msaa.setAttachment(QOpenGLFramebufferObject::Depth);
        msaa.setSamples(Viewport3D1Camera.samples);
        gl->multisampled = std::make_unique<QOpenGLFramebufferObject>(pixelSize, msaa);
        gl->resolved = std::make_unique<QOpenGLFramebufferObject>(pixelSize);
        if (!gl->multisampled->isValid() || !gl->resolved->isValid())
            return false;

        if (!gl->program->addShaderFromSourceFile(QOpenGLShader::Vertex,
                                                  QStringLiteral(":/title/title.vert")) ||
            !gl->program->addShaderFromSourceFile(QOpenGLShader::Fragment,
                                                  QStringLiteral(":/title/title.frag")) ||
            !gl->program->link())
            return false;
        gl->locPosition = gl->program->attributeLocation("position");
        gl->locNormal = gl->program->attributeLocation("normal");
        if (gl->locPosition < 0 || gl->locNormal < 0)
            return false;

        QFont textFont = font;
        textFont.setBold(Text3D1.bold);
        const TriangleList sphere =
            BuildSphere(static_cast<float>(Sphere1.diameter), Sphere1.slices, Sphere1.stacks);
        const TriangleList text = BuildExtrudedText(QString::fromLatin1(Text3D1.text), textFont,
                                                    static_cast<float>(Text3D1.fontSize),
                                                    static_cast<float>(Text3D1.box.z));
        if (!gl->sphere.Upload(sphere, GouraudMaterialSource1) ||
            !gl->text.Upload(text, GouraudMaterialSource2))
            return false;
        return true;
    }();
    if (!ready) {
        gl.reset(); // releases what was made while the context is still current
        return false;
    }

    // Row 0 of what glReadPixels returns is the bottom row; flipping the projection makes
    // it the top row, as QImage wants, without a copy.
    gl->projection.scale(1.0f, -1.0f, 1.0f);
    gl->projection.perspective(static_cast<float>(Viewport3D1Camera.verticalFieldOfView),
                               static_cast<float>(pixelSize.width()) / pixelSize.height(), 1.0f,
                               100.0f);
    QMatrix4x4 mount = TurnToGl({Viewport3D1Camera.mountTurnX, 0.0, 0.0});
    const QVector3D eye = mount.map(ToGl({0.0, 0.0, -Viewport3D1Camera.distance}));
    gl->view.lookAt(eye, QVector3D(0, 0, 0), mount.mapVector(QVector3D(0, 1, 0)));
    const QVector3D shining = TurnToGl(Light1.turn).mapVector(ToGl({0.0, 0.0, 1.0}));
    gl->towardsLight = gl->view.mapVector(-shining).normalized();
    gl->textPlacement.translate(ToGl(Text3D1.centre));
    gl->textPlacement *= TurnToGl(Text3D1.turn);

    QOpenGLFunctions& f = *gl->context.functions();
    f.glEnable(GL_DEPTH_TEST);
    f.glClearColor(0, 0, 0, 0);
    gl->program->bind();
    gl->program->setUniformValue("towardsLight", gl->towardsLight);
    gl->program->setUniformValue("lightColour", Rgb(Light1.colour));
    gl->program->release();
    gl->context.doneCurrent();

    scene_ = QImage(pixelSize, QImage::Format_RGBA8888_Premultiplied);
    frame_ = QImage(pixelSize, QImage::Format_ARGB32_Premultiplied);
    frame_.setDevicePixelRatio(devicePixelRatio);
    const std::size_t pixels = static_cast<std::size_t>(pixelSize.width()) * pixelSize.height();
    alphaA_.assign(pixels, 0);
    alphaB_.assign(pixels, 0);
    blurSums_.assign(static_cast<std::size_t>(std::max(pixelSize.width(), pixelSize.height())) + 1,
                     0);
    // Softness is a share of a nominal ten-pixel reach, repeated twice below.
    glowRadius_ =
        std::max(1, static_cast<int>(std::lround(GlowEffect1.softness * 10.0 * devicePixelRatio)));
    gl_ = std::move(gl);
    return true;
}

bool TitleRenderer::Render(double sphereAngle)
{
    if (!gl_ || !gl_->context.makeCurrent(&gl_->surface))
        return false;
    Gl& gl = *gl_;
    QOpenGLFunctions& f = *gl.context.functions();

    gl.multisampled->bind();
    f.glViewport(0, 0, gl.size.width(), gl.size.height());
    f.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl.program->bind();
    gl.program->enableAttributeArray(gl.locPosition);
    gl.program->enableAttributeArray(gl.locNormal);
    QMatrix4x4 sphereTurn = TurnToGl({0.0, sphereAngle, 0.0});
    gl.Draw(f, gl.sphere, sphereTurn);
    gl.Draw(f, gl.text, sphereTurn * gl.textPlacement);
    gl.program->disableAttributeArray(gl.locPosition);
    gl.program->disableAttributeArray(gl.locNormal);
    gl.program->release();

    QOpenGLFramebufferObject::blitFramebuffer(gl.resolved.get(), gl.multisampled.get());
    gl.resolved->bind();
    f.glReadPixels(0, 0, gl.size.width(), gl.size.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                   scene_.bits());
    gl.resolved->release();
    gl.context.doneCurrent();

    LayGlowUnderScene();
    return true;
}

void TitleRenderer::LayGlowUnderScene()
{
    const int w = scene_.width();
    const int h = scene_.height();
    const uchar* scene = scene_.constBits();
    for (int i = 0; i < w * h; ++i)
        alphaA_[static_cast<std::size_t>(i)] = scene[i * 4 + 3];

    // Two box passes each way approximate a Gaussian of the silhouette cheaply.
    const int r = glowRadius_;
    const int span = 2 * r + 1;
    const auto blurLine = [&](const unsigned char* in, unsigned char* out, int count, int stride) {
        int sum = 0;
        for (int i = -r; i <= r; ++i)
            sum += (i >= 0 && i < count) ? in[i * stride] : 0;
        for (int i = 0; i < count; ++i) {
            out[i * stride] = static_cast<unsigned char>(sum / span);
            const int leaving = i - r;
            const int entering = i + r + 1;
            if (leaving >= 0)
                sum -= in[leaving * stride];
            if (entering < count)
                sum += in[entering * stride];
        }
    };
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < h; ++y)
            blurLine(&alphaA_[static_cast<std::size_t>(y) * w],
                     &alphaB_[static_cast<std::size_t>(y) * w], w, 1);
        for (int x = 0; x < w; ++x)
            blurLine(&alphaB_[static_cast<std::size_t>(x)], &alphaA_[static_cast<std::size_t>(x)],
                     h, w);
    }

    const QColor gold = QColor::fromRgba(GlowEffect1.colour);
    const int opacity = static_cast<int>(std::lround(GlowEffect1.opacity * 255.0));
    for (int y = 0; y < h; ++y) {
        const uchar* in = scene_.constScanLine(y);
        auto* out = reinterpret_cast<QRgb*>(frame_.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // Doubling the blurred coverage makes the halo full strength at the rim and
            // lets it fade outwards, rather than half-strength everywhere.
            const int blurred = std::min(255, 2 * alphaA_[static_cast<std::size_t>(y) * w + x]);
            const int glow = blurred * opacity / 255;
            const int a = in[x * 4 + 3];
            const int under = (255 - a) * glow / 255; // glow coverage left visible
            const int red = in[x * 4] + gold.red() * under / 255;
            const int green = in[x * 4 + 1] + gold.green() * under / 255;
            const int blue = in[x * 4 + 2] + gold.blue() * under / 255;
            out[x] =
                qRgba(std::min(255, red), std::min(255, green), std::min(255, blue), a + under);
        }
    }
}
