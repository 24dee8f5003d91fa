#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A small depth-buffered triangle rasteriser for the home screen's title. The title is
// drawn on the CPU because creating any OpenGL context on a software driver maps tens of
// megabytes of compiler and driver into the process for a picture a few hundred pixels
// wide. Nothing here knows about Qt, so it can be checked on plain buffers.

namespace SoftwareRasterizer
{

// A rectangle of samples or pixels, right and bottom exclusive.
struct Box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool Empty() const { return right <= left || bottom <= top; }
    Box United(const Box& other) const;
    Box Intersected(const Box& other) const;
};

// A vertex ready to be rasterised: position in samples (x to the right, y downwards,
// sample centres at half-integers), depth where smaller is nearer, colour already lit
// with each channel in 0..255.
struct ScreenVertex {
    float x, y, z;
    float r, g, b;
};

// Samples of one picture: opaque colours as premultiplied 0xAARRGGBB (0 where nothing
// was drawn) and their depths.
class SampleBuffer
{
public:
    SampleBuffer() = default;
    SampleBuffer(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Box Bounds() const { return {0, 0, width_, height_}; }

    // Transparent and as far away as depth goes.
    void Clear();
    // Takes over colour and depth of the same samples of another buffer of equal size.
    void CopyFrom(const SampleBuffer& other, const Box& samples);

    std::uint32_t Colour(int x, int y) const { return colour_[Index(x, y)]; }
    float Depth(int x, int y) const { return depth_[Index(x, y)]; }

    std::uint32_t* ColourRow(int y) { return &colour_[Index(0, y)]; }
    const std::uint32_t* ColourRow(int y) const { return &colour_[Index(0, y)]; }
    float* DepthRow(int y) { return &depth_[Index(0, y)]; }

private:
    std::size_t Index(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> colour_;
    std::vector<float> depth_;
};

// True when the triangle is wound counter-clockwise as seen on screen, which is how
// the meshes wind the faces turned towards the viewer.
bool FacesViewer(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c);

// Fills the samples whose centres lie inside the triangle and within `clip`, where the
// triangle is nearer than what is there, with colours interpolated between the
// vertices. Samples on an edge shared by two triangles are filled by exactly one, so a
// closed mesh shows no cracks. Either winding is drawn.
void DrawTriangle(SampleBuffer& target, const ScreenVertex& a, const ScreenVertex& b,
                  const ScreenVertex& c, const Box& clip);

// Averages each 2 x 2 block of samples into one pixel for the pixels in `pixels` (in
// pixel units, samples are twice as many each way). `out` points at pixel (0, 0) of a
// premultiplied 0xAARRGGBB picture with `stride` pixels per row.
void Downsample(const SampleBuffer& samples, const Box& pixels, std::uint32_t* out,
                std::ptrdiff_t stride);

// The same for a picture rendered at one sample per pixel: copies the pixels in `pixels`.
void CopyPixels(const SampleBuffer& samples, const Box& pixels, std::uint32_t* out,
                std::ptrdiff_t stride);

// Vectors and matrices of the vertex stage. Matrices are column-major, as OpenGL
// stores them, so they can be filled from any 4 x 4 matrix class's data().
struct Vector3 {
    float x, y, z;
};

struct Material {
    Vector3 diffuse, ambient, emissive, specular; // each channel 0..1
    float shininess;
};

struct DirectionalLight {
    Vector3 towardsLight; // in eye space, unit length
    Vector3 colour;
};

// One vertex of a solid, as the meshes are built.
struct SolidVertex {
    float position[3];
    float normal[3];
};

// Gouraud lighting of one vertex in eye space: emissive and ambient, plus diffuse and
// specular from the light. Channels 0..1, clamped.
Vector3 Light(const Vector3& eyePosition, const Vector3& eyeNormal, const Material& material,
              const DirectionalLight& light);

// Puts a solid on screen: every vertex through modelView and projection to samples of a
// picture `width` x `height` samples large, lit where a triangle faces the viewer. The
// projection maps the visible scene to -1..1 with y upwards, as OpenGL's does.
class SolidProjector
{
public:
    void SetCamera(const float modelView[16], const float projection[16], int width, int height);

    // Vertex positions only, into `out` (resized to match; a buffer kept between frames
    // is not reallocated). Returns the samples they cover, one sample of margin each way.
    // Lighting is left for Draw(), which only lights triangles that face the viewer.
    Box Project(const std::vector<SolidVertex>& solid, std::vector<ScreenVertex>& out) const;

    // Lights and rasterises the triangles of `solid` that face the viewer, using the
    // positions Project() left in `projected`.
    void Draw(const std::vector<SolidVertex>& solid, std::vector<ScreenVertex>& projected,
              const Material& material, const DirectionalLight& light, SampleBuffer& target,
              const Box& clip) const;

private:
    float modelView_[16] = {};
    float projection_[16] = {};
    float normalMatrix_[9] = {};
    int width_ = 0;
    int height_ = 0;
};

} // namespace SoftwareRasterizer
