/*
 * Turns meshes into lit pictures on the CPU in a fixed order. SetCamera stores the matrices and
 * derives the normal matrix. Project maps every vertex to sample coordinates and returns the box
 * they cover. Draw culls triangles that face away, lights the rest per vertex, and hands each one
 * to DrawTriangle, which fills a SampleBuffer's colour and depth using exact integer edge
 * functions. Downsample then averages 2 x 2 samples into pixels, or CopyPixels copies them one to
 * one. Draw relies on `projected` having come from Project for the same solid and camera.
 */
#include "app/title/SoftwareRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace SoftwareRasterizer
{

namespace
{

// Vertices are snapped to a sixteenth of a sample, so edge functions are exact integers:
// two triangles sharing an edge then agree on every sample along it.
constexpr int kSubBits = 4;
// Sixteen steps per sample: x = 2.53 snaps to llround(40.48) = 40, that is 2.5 samples.
constexpr std::int64_t kSub = 1 << kSubBits;
// Beyond this the snapped products could overflow; nothing of the title goes near it.
constexpr float kFarthestCoordinate = 1.0e6f;

// Coordinates in sixteenths of a sample.
struct Fixed {
    std::int64_t x, y;
};

Fixed Snap(const ScreenVertex& v)
{
    return {std::llround(v.x * kSub), std::llround(v.y * kSub)};
}

// Twice the signed area of a, b, p in squared fixed units. For a = (0, 0), b = (16, 0), p = (0,
// 16) it gives 16 * 16 - 0 = 256, positive for this turn in y-down coordinates.
std::int64_t Orient(const Fixed& a, const Fixed& b, const Fixed& p)
{
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Rejects the vertices Project marks as behind the eye: their x and y equal kFarthestCoordinate
// and fail the strict test, and their NaN depth fails isfinite.
bool Usable(const ScreenVertex& v)
{
    return std::abs(v.x) < kFarthestCoordinate && std::abs(v.y) < kFarthestCoordinate &&
           std::isfinite(v.z);
}

// With the triangle's area positive in y-down coordinates, the edges that own their
// samples are the horizontal ones running right (top edges) and those running up (left
// edges); the others leave samples exactly on them to their neighbour.
std::int64_t EdgeBias(const Fixed& from, const Fixed& to)
{
    const bool top = from.y == to.y && to.x > from.x;
    const bool left = to.y < from.y;
    // Edge values are exact integers, so subtracting 1 changes only the samples whose value is
    // exactly 0, pushing them outside the non-owning edge.
    return (top || left) ? 0 : -1;
}

// Clamps, then adds 0.5 before truncating, so 127.6 becomes 128. Alpha is always opaque.
std::uint32_t Pack(float r, float g, float b)
{
    const auto channel = [](float v) {
        return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
    };
    return 0xFF000000u | channel(r) << 16 | channel(g) << 8 | channel(b);
}

Vector3 operator-(const Vector3& a)
{
    return {-a.x, -a.y, -a.z};
}

float Dot(const Vector3& a, const Vector3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vector3 Normalised(const Vector3& v)
{
    const float length = std::sqrt(Dot(v, v));
    // A zero vector comes back unchanged rather than being divided by zero.
    return length > 0.0f ? Vector3{v.x / length, v.y / length, v.z / length} : v;
}

// Column-major product a * b.
void Multiply(const float a[16], const float b[16], float out[16])
{
    // Entry (row, column), stored at column * 4 + row, is the sum over k of a(row, k) times b(k,
    // column). `out` is written while a and b are still being read, so it must be a separate
    // array.
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a[k * 4 + row] * b[column * 4 + k];
            out[column * 4 + row] = sum;
        }
}

// An affine point transform with w taken as 1; the fourth row is ignored, and Project computes w
// on its own.
Vector3 Transform(const float m[16], const float p[3])
{
    return {m[0] * p[0] + m[4] * p[1] + m[8] * p[2] + m[12],
            m[1] * p[0] + m[5] * p[1] + m[9] * p[2] + m[13],
            m[2] * p[0] + m[6] * p[1] + m[10] * p[2] + m[14]};
}

Vector3 TransformNormal(const float n3[9], const float v[3])
{
    // Reads the 3 x 3 column-major and normalises the result, so any uniform scale of the matrix
    // has no effect.
    return Normalised({n3[0] * v[0] + n3[3] * v[1] + n3[6] * v[2],
                       n3[1] * v[0] + n3[4] * v[1] + n3[7] * v[2],
                       n3[2] * v[0] + n3[5] * v[1] + n3[8] * v[2]});
}

} // namespace

Box Box::United(const Box& other) const
{
    // An empty box is ignored, so uniting with Box{} does not pull the result out to the origin.
    if (Empty())
        return other;
    if (other.Empty())
        return *this;
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
}

Box Box::Intersected(const Box& other) const
{
    Box box{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
    // Every empty result is returned as Box{}, whatever its coordinates were.
    return box.Empty() ? Box{} : box;
}

// Negative sizes become 0. depth_ is sized from colour_, which is declared before it, so both
// vectors have the same length.
SampleBuffer::SampleBuffer(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      colour_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)),
      depth_(colour_.size())
{
    Clear();
}

void SampleBuffer::Clear()
{
    std::fill(colour_.begin(), colour_.end(), 0u);
    // Project maps depth into 0..1, and DrawTriangle only writes a depth strictly smaller than the
    // stored one, so 1 is the farthest value anything can replace.
    std::fill(depth_.begin(), depth_.end(), 1.0f);
}

void SampleBuffer::CopyFrom(const SampleBuffer& other, const Box& samples)
{
    // Clipped to both buffers, so each row's memcpy stays in range even if the sizes differ.
    const Box box = samples.Intersected(Bounds()).Intersected(other.Bounds());
    if (box.Empty())
        return;
    const auto count = static_cast<std::size_t>(box.right - box.left);
    for (int y = box.top; y < box.bottom; ++y) {
        std::memcpy(&colour_[Index(box.left, y)], &other.colour_[other.Index(box.left, y)],
                    count * sizeof(std::uint32_t));
        std::memcpy(&depth_[Index(box.left, y)], &other.depth_[other.Index(box.left, y)],
                    count * sizeof(float));
    }
}

bool FacesViewer(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c)
{
    // y grows downwards, so a turn that looks counter-clockwise has a negative area.
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) < 0.0f;
}

void DrawTriangle(SampleBuffer& target, const ScreenVertex& a, const ScreenVertex& b,
                  const ScreenVertex& c, const Box& clip)
{
    if (!Usable(a) || !Usable(b) || !Usable(c))
        return;
    const ScreenVertex* v0 = &a;
    const ScreenVertex* v1 = &b;
    const ScreenVertex* v2 = &c;
    Fixed p0 = Snap(*v0), p1 = Snap(*v1), p2 = Snap(*v2);
    std::int64_t area = Orient(p0, p1, p2);
    if (area == 0)
        return;
    // Reversing the vertex order makes the area positive, so both windings are drawn and every
    // sample inside has all three edge values non-negative.
    if (area < 0) {
        std::swap(v1, v2);
        std::swap(p1, p2);
        area = -area;
    }

    // The box is taken from the unsnapped floats. x from 2.3 to 5.7 gives left 2 and right
    // ceil(5.7) + 1 = 7, so samples 2 to 6 are tested, with centres 2.5 to 6.5. The box is then
    // cut to the clip and the buffer.
    const Box box = Box{static_cast<int>(std::floor(std::min({v0->x, v1->x, v2->x}))),
                        static_cast<int>(std::floor(std::min({v0->y, v1->y, v2->y}))),
                        static_cast<int>(std::ceil(std::max({v0->x, v1->x, v2->x}))) + 1,
                        static_cast<int>(std::ceil(std::max({v0->y, v1->y, v2->y}))) + 1}
                        .Intersected(clip)
                        .Intersected(target.Bounds());
    if (box.Empty())
        return;

    // Edge functions at the centre of the box's first sample, and their steps from one
    // sample to the next. Edge i is opposite vertex i, so it weighs that vertex.
    const Fixed start{box.left * kSub + kSub / 2, box.top * kSub + kSub / 2};
    // Weight i is the edge value opposite vertex i, so w0 + w1 + w2 equals area, apart from the
    // bias.
    std::int64_t row0 = Orient(p1, p2, start) + EdgeBias(p1, p2);
    std::int64_t row1 = Orient(p2, p0, start) + EdgeBias(p2, p0);
    std::int64_t row2 = Orient(p0, p1, start) + EdgeBias(p0, p1);
    // Moving one sample right adds (a.y - b.y) * kSub to Orient(a, b, p), and moving one row down
    // adds (b.x - a.x) * kSub.
    const std::int64_t stepX0 = (p1.y - p2.y) * kSub, stepY0 = (p2.x - p1.x) * kSub;
    const std::int64_t stepX1 = (p2.y - p0.y) * kSub, stepY1 = (p0.x - p2.x) * kSub;
    const std::int64_t stepX2 = (p0.y - p1.y) * kSub, stepY2 = (p1.x - p0.x) * kSub;

    // Attributes as planes over the weights of vertices 1 and 2.
    const float perArea = 1.0f / static_cast<float>(area);
    // The depth at a sample is z0 + (w1 / area)(z1 - z0) + (w2 / area)(z2 - z0), which is
    // barycentric interpolation with integer weights. Colour is interpolated the same way.
    const float z0 = v0->z, dz1 = (v1->z - z0) * perArea, dz2 = (v2->z - z0) * perArea;
    const float r0 = v0->r, dr1 = (v1->r - r0) * perArea, dr2 = (v2->r - r0) * perArea;
    const float g0 = v0->g, dg1 = (v1->g - g0) * perArea, dg2 = (v2->g - g0) * perArea;
    const float b0 = v0->b, db1 = (v1->b - b0) * perArea, db2 = (v2->b - b0) * perArea;

    for (int y = box.top; y < box.bottom; ++y) {
        std::uint32_t* colour = target.ColourRow(y);
        float* depth = target.DepthRow(y);
        std::int64_t w0 = row0, w1 = row1, w2 = row2;
        for (int x = box.left; x < box.right; ++x) {
            // The sign bit of the OR is set exactly when one of the three values is negative, so a
            // single comparison tests all of them.
            if ((w0 | w1 | w2) >= 0) {
                const auto f1 = static_cast<float>(w1);
                const auto f2 = static_cast<float>(w2);
                const float z = z0 + f1 * dz1 + f2 * dz2;
                // On equal depth the sample keeps what is already there, so the triangle drawn
                // first wins ties.
                if (z < depth[x]) {
                    depth[x] = z;
                    colour[x] = Pack(r0 + f1 * dr1 + f2 * dr2, g0 + f1 * dg1 + f2 * dg2,
                                     b0 + f1 * db1 + f2 * db2);
                }
            }
            w0 += stepX0;
            w1 += stepX1;
            w2 += stepX2;
        }
        row0 += stepY0;
        row1 += stepY1;
        row2 += stepY2;
    }
}

void Downsample(const SampleBuffer& samples, const Box& pixels, std::uint32_t* out,
                std::ptrdiff_t stride)
{
    // Only pixels whose whole 2 x 2 block exists are written; an odd last row or column of samples
    // is dropped.
    const Box box = pixels.Intersected({0, 0, samples.Width() / 2, samples.Height() / 2});
    for (int y = box.top; y < box.bottom; ++y) {
        const std::uint32_t* upper = samples.ColourRow(2 * y);
        const std::uint32_t* lower = samples.ColourRow(2 * y + 1);
        std::uint32_t* line = out + y * stride;
        for (int x = box.left; x < box.right; ++x) {
            const std::uint32_t s[4] = {upper[2 * x], upper[2 * x + 1], lower[2 * x],
                                        lower[2 * x + 1]};
            // Two channels at a time: each 8-bit channel has room for the sum of four in
            // the 16 bits it is given.
            std::uint32_t redBlue = 0x00020002u, alphaGreen = 0x00020002u;
            for (const std::uint32_t sample : s) {
                redBlue += sample & 0x00FF00FFu;
                alphaGreen += (sample >> 8) & 0x00FF00FFu;
            }
            // Masking after the shift drops the bits that slide in from the lane above; alpha and
            // green are then moved back up 8 bits.
            line[x] = ((redBlue >> 2) & 0x00FF00FFu) | (((alphaGreen >> 2) & 0x00FF00FFu) << 8);
        }
    }
}

void CopyPixels(const SampleBuffer& samples, const Box& pixels, std::uint32_t* out,
                std::ptrdiff_t stride)
{
    // Clipped only to the sample buffer, so the picture behind `out` must be at least that large.
    const Box box = pixels.Intersected(samples.Bounds());
    if (box.Empty())
        return;
    for (int y = box.top; y < box.bottom; ++y)
        std::copy(samples.ColourRow(y) + box.left, samples.ColourRow(y) + box.right,
                  out + y * stride + box.left);
}

Vector3 Light(const Vector3& eyePosition, const Vector3& eyeNormal, const Material& material,
              const DirectionalLight& light)
{
    const Vector3& l = light.towardsLight;
    const float lambert = Dot(eyeNormal, l);
    const float diffuse = std::max(lambert, 0.0f);
    float specular = 0.0f;
    // Specular light is added only when the light falls on the front of the surface.
    if (lambert > 0.0f) {
        // The light mirrored about the normal, against the way to the eye.
        const Vector3 mirrored{2.0f * lambert * eyeNormal.x - l.x,
                               2.0f * lambert * eyeNormal.y - l.y,
                               2.0f * lambert * eyeNormal.z - l.z};
        // In eye space the eye is at the origin, so -eyePosition points from the surface to the
        // eye.
        const float towardsEye = Dot(mirrored, Normalised(-eyePosition));
        if (towardsEye > 0.0f)
            specular = std::pow(towardsEye, material.shininess);
    }
    const auto channel = [&](float emissive, float ambient, float diffuseColour,
                             float specularColour, float lightColour) {
        return std::min(1.0f,
                        emissive + ambient +
                            lightColour * (diffuseColour * diffuse + specularColour * specular));
    };
    return {channel(material.emissive.x, material.ambient.x, material.diffuse.x,
                    material.specular.x, light.colour.x),
            channel(material.emissive.y, material.ambient.y, material.diffuse.y,
                    material.specular.y, light.colour.y),
            channel(material.emissive.z, material.ambient.z, material.diffuse.z,
                    material.specular.z, light.colour.z)};
}

void SolidProjector::SetCamera(const float modelView[16], const float projection[16], int width,
                               int height)
{
    std::copy(modelView, modelView + 16, modelView_);
    std::copy(projection, projection + 16, projection_);
    width_ = width;
    height_ = height;
    // Normals go through the inverse transpose of the upper 3 x 3, which is its
    // cofactor matrix over the determinant; the scale drops out when normalised.
    const float* m = modelView_;
    // Column-major access: element (row, column) sits at column * 4 + row.
    const auto at = [&](int row, int column) { return m[column * 4 + row]; };
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const int r1 = (row + 1) % 3, r2 = (row + 2) % 3;
            const int c1 = (column + 1) % 3, c2 = (column + 2) % 3;
            // Taking rows and columns cyclically builds in the cofactor's sign. For row 0 and
            // column 0 this gives m11 * m22 - m12 * m21. Stored column-major, it is read back the
            // same way by TransformNormal.
            normalMatrix_[column * 3 + row] = at(r1, c1) * at(r2, c2) - at(r1, c2) * at(r2, c1);
        }
}

Box SolidProjector::Project(const std::vector<SolidVertex>& solid,
                            std::vector<ScreenVertex>& out) const
{
    float toClip[16];
    // Projection times modelView, combined once, so each vertex needs a single matrix.
    Multiply(projection_, modelView_, toClip);
    out.resize(solid.size());
    float left = kFarthestCoordinate, top = kFarthestCoordinate;
    float right = -kFarthestCoordinate, bottom = -kFarthestCoordinate;
    const float halfWidth = 0.5f * static_cast<float>(width_);
    const float halfHeight = 0.5f * static_cast<float>(height_);
    for (std::size_t i = 0; i < solid.size(); ++i) {
        const float* p = solid[i].position;
        const float w = toClip[3] * p[0] + toClip[7] * p[1] + toClip[11] * p[2] + toClip[15];
        ScreenVertex& v = out[i];
        // Written negated so that a NaN w is also treated as behind the eye.
        if (!(w > 1e-6f)) {
            // Behind the eye: DrawTriangle rejects what it cannot place.
            v = {kFarthestCoordinate, kFarthestCoordinate, NAN, 0, 0, 0};
            continue;
        }
        const Vector3 clip = Transform(toClip, p);
        const float perW = 1.0f / w;
        // With a width of 200 samples, clip.x / w of -1 maps to 0 and of 1 maps to 200. y is
        // flipped to point down, and depth -1..1 becomes 0..1.
        v.x = (clip.x * perW + 1.0f) * halfWidth;
        v.y = (1.0f - clip.y * perW) * halfHeight;
        v.z = 0.5f * clip.z * perW + 0.5f;
        left = std::min(left, v.x);
        right = std::max(right, v.x);
        top = std::min(top, v.y);
        bottom = std::max(bottom, v.y);
    }
    // True when no vertex lay in front of the eye, or when the solid is empty.
    if (right < left)
        return {};
    // One sample of margin: 1 less on the left and top, and 2 more on the right and bottom,
    // because those edges are exclusive after ceil.
    return Box{static_cast<int>(std::floor(left)) - 1, static_cast<int>(std::floor(top)) - 1,
               static_cast<int>(std::ceil(right)) + 2, static_cast<int>(std::ceil(bottom)) + 2}
        .Intersected({0, 0, width_, height_});
}

void SolidProjector::Draw(const std::vector<SolidVertex>& solid,
                          std::vector<ScreenVertex>& projected, const Material& material,
                          const DirectionalLight& light, SampleBuffer& target,
                          const Box& clip) const
{
    // Rounded down to whole triangles; trailing vertices, or any beyond a shorter `projected`, are
    // ignored.
    const std::size_t count = std::min(solid.size(), projected.size()) / 3 * 3;
    for (std::size_t i = 0; i < count; i += 3) {
        ScreenVertex* v = &projected[i];
        // Culling is done before lighting, so triangles facing away cost nothing. Vertices shared
        // by several triangles are lit again for each one.
        if (!FacesViewer(v[0], v[1], v[2]))
            continue;
        for (int k = 0; k < 3; ++k) {
            const SolidVertex& s = solid[i + static_cast<std::size_t>(k)];
            // The position goes into eye space for the specular term, and the normal goes through
            // the normal matrix.
            const Vector3 lit = Light(Transform(modelView_, s.position),
                                      TransformNormal(normalMatrix_, s.normal), material, light);
            // Lighting gives 0..1, and DrawTriangle expects 0..255.
            v[k].r = lit.x * 255.0f;
            v[k].g = lit.y * 255.0f;
            v[k].b = lit.z * 255.0f;
        }
        DrawTriangle(target, v[0], v[1], v[2], clip);
    }
}

} // namespace SoftwareRasterizer
