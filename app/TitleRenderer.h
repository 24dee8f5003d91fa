#pragma once

#include <QImage>
#include <QSize>
#include <memory>

class QFont;

// Draws the title scene off screen with OpenGL and hands back a picture with a
// transparent background and the glow already laid under the scene, ready to be painted
// over the backdrop. Rendering goes through an offscreen surface rather than a GL
// widget so that the picture composes with the translucent backdrop like any other
// painting. All calls belong on the GUI thread.
class TitleRenderer
{
public:
    TitleRenderer();
    ~TitleRenderer();
    TitleRenderer(const TitleRenderer&) = delete;
    TitleRenderer& operator=(const TitleRenderer&) = delete;

    // Creates the context, buffers and meshes for pictures of the given size in device
    // pixels. False when this machine cannot render the scene (no OpenGL context, no
    // multisampled framebuffer, shaders rejected); the renderer is then unusable.
    bool Initialise(QSize pixelSize, double devicePixelRatio, const QFont& font);

    // Draws the scene with the sphere turned by the given angle (degrees, layout
    // convention) into Frame(). False when the context was lost.
    bool Render(double sphereAngle);

    // The last picture, premultiplied, overwritten in place by the next Render(): hold no
    // copy of it, or every frame would pay for one.
    const QImage& Frame() const { return frame_; }

private:
    struct Gl;
    std::unique_ptr<Gl> gl_;
    QImage scene_;
    QImage frame_;
    std::vector<int> blurSums_;
    std::vector<unsigned char> alphaA_;
    std::vector<unsigned char> alphaB_;
    int glowRadius_ = 0;

    void LayGlowUnderScene();
};
