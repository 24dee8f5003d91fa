#pragma once

#include "app/TitleMesh.h"
#include "app/title/SoftwareRasterizer.h"

#include <QImage>
#include <QMatrix4x4>
#include <QRect>
#include <QSize>
#include <vector>

class QFont;

// Draws the title scene on the CPU and hands back two pictures with a transparent
// background, the glow and the scene, to be painted in that order over the backdrop.
// Every picture is rendered at twice its size each way and averaged down, which gives
// four samples per pixel; on screens of pixel ratio 2 and more, whose pixels are that
// small already, at its own size. All calls belong on the GUI thread.
class TitleRenderer
{
public:
    // Builds the meshes and the still picture of the sphere for pictures of the given
    // size in device pixels. False for an empty size; the renderer is then unusable.
    bool Initialise(QSize pixelSize, double devicePixelRatio, const QFont& font);

    // Draws the scene with the sphere turned by the given angle (degrees, layout
    // convention) into Scene() and Glow().
    void Render(double sphereAngle);

    // The last pictures, premultiplied, overwritten in place by the next Render(): hold
    // no copies of them, or every frame would pay for one.
    const QImage& Scene() const { return scene_; }
    const QImage& Glow() const { return glow_; }

    // Where the last Render() changed anything, in device-independent pixels.
    QRect Changed() const { return changed_; }

private:
    // Puts the samples of the given pixels into the scene's picture.
    void Resolve(const SoftwareRasterizer::Box& pixels);
    void LayGlow(const QRect& area);

    TriangleList text_;
    SoftwareRasterizer::SolidProjector projector_;
    std::vector<SoftwareRasterizer::ScreenVertex> projected_;
    SoftwareRasterizer::SampleBuffer sphere_; // the sphere alone, never redrawn
    SoftwareRasterizer::SampleBuffer frame_;
    SoftwareRasterizer::DirectionalLight light_{};
    SoftwareRasterizer::Material textMaterial_{};
    QMatrix4x4 projection_;
    QMatrix4x4 view_;
    QMatrix4x4 textPlacement_;

    QImage scene_;
    QImage glow_;
    std::vector<unsigned char> alphaA_;
    std::vector<unsigned char> alphaB_;
    int glowRadius_ = 0;
    SoftwareRasterizer::Box textArea_; // pixels the word covered in the previous frame
    QRect changed_;
    double devicePixelRatio_ = 1.0;
    int samplesPerSide_ = 2;
};
