#pragma once

#include "app/title/SoftwareRasterizer.h"

#include <QString>
#include <vector>

class QFont;

// Triangle lists for the title scene, built once. Coordinates are right-handed with y up
// and z towards the viewer; every triangle is wound counter-clockwise seen from outside
// the solid.
using MeshVertex = SoftwareRasterizer::SolidVertex;

using TriangleList = std::vector<MeshVertex>;

// A sphere of the given diameter centred on the origin, smooth normals.
TriangleList BuildSphere(float diameter, int slices, int stacks);

// The text as a solid: front face at z = +depth / 2, back face at -depth / 2 and the
// shaft between them along every outline. The glyphs are em-sized to emSize scene units
// and the line is centred on the origin (by advance width and line height).
// Empty when the font yields no outline.
TriangleList BuildExtrudedText(const QString& text, const QFont& font, float emSize, float depth);
