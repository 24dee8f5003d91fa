#pragma once

#include <cstdint>

// What the home screen's 3D title is made of, in the units and frame of the layout it
// comes from: x to the right, y downwards, z away from the viewer, angles in degrees,
// positive turns counter-clockwise when looking down an axis towards the origin, an
// object's turns applied about x, then y, then z. The renderer converts this frame once.

namespace TitleScene
{

struct LightMaterial {
    std::uint32_t diffuse; // ARGB
    std::uint32_t ambient;
    std::uint32_t emissive;
    std::uint32_t specular;
    float shininess;
};

struct Vector3 {
    double x, y, z;
};

// The viewport's standard camera: on its mount's -z axis, looking at the origin.
struct Camera {
    double distance;
    double mountTurnX;
    double verticalFieldOfView;
    int samples;
};

// A directional light shines along its own +z axis.
struct DirectionalLight {
    std::uint32_t colour;
    Vector3 turn;
};

struct Sphere {
    double diameter;
    int slices;
    int stacks;
};

struct Text3D {
    const char* text;
    bool bold;
    double fontSize;
    Vector3 box;    // width, height, depth
    Vector3 centre; // relative to the sphere's centre, turning with it
    Vector3 turn;
};

struct GlowEffect {
    std::uint32_t colour;
    double softness;
    double opacity;
};

inline constexpr LightMaterial GouraudMaterialSource1{0xFFFF6347, 0xFF202020, 0x00000000,
                                                      0xFF606060, 30.0f};
inline constexpr LightMaterial GouraudMaterialSource2{0xFF40E0D0, 0xFF202020, 0x00000000,
                                                      0xFF606060, 30.0f};
inline constexpr Camera Viewport3D1Camera{20.0, -20.0, 45.0, 4};
inline constexpr DirectionalLight Light1{0xFFFFFFFF, {24.66065979003906, 0.0, 22.26803588867188}};
inline constexpr Sphere Sphere1{8.0, 64, 40};
inline constexpr Text3D Text3D1{"Veltrano",
                                true,
                                2.0,
                                {15.7226619720459, 2.997238159179688, 0.9976895451545715},
                                {-0.2195267677307129, -2.2225661277771, -3.230859279632568},
                                {45.0, 0.0, 0.0}};
inline constexpr GlowEffect GlowEffect1{0xFFFFD700, 0.4, 0.9};

} // namespace TitleScene
