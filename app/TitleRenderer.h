#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <memory>
#include <vector>

class QFont;

// Draws the title scene off screen with OpenGL and hands back two pictures with a
// transparent background, the glow and the scene, to be painted in that order over the
// backdrop. Rendering goes through an offscreen surface rather than a GL widget so that
// the pictures compose with the translucent backdrop like any other painting. All calls
// belong on the GUI thread.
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
    // convention) into Scene() and Glow(). False when the context was lost.
    bool Render(double sphereAngle);

    // The last pictures, premultiplied, overwritten in place by the next Render(): hold
    // no copies of them, or every frame would pay for one.
    const QImage& Scene() const { return scene_; }
    const QImage& Glow() const { return glow_; }

    // Where the last Render() changed anything, in device-independent pixels.
    QRect Changed() const { return changed_; }

private:
    struct Gl;
    std::unique_ptr<Gl> gl_;
    QImage scene_;
    QImage glow_;
    std::vector<unsigned char> alphaA_;
    std::vector<unsigned char> alphaB_;
    int glowRadius_ = 0;
    QRect textArea_; // device pixels the word covered in the previous frame
    QRect changed_;
    double devicePixelRatio_ = 1.0;
    bool firstFrame_ = true;

    void LayGlow(const QRect& area);
};
