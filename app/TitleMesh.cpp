#include "app/TitleMesh.h"

#include <GL/glu.h>
#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>
#include <array>
#include <cmath>
#include <deque>
#include <numbers>
#include <utility>

namespace
{

// Outlines are laid out at this pixel size and scaled down afterwards: Qt flattens
// curves to half a pixel, which at this size keeps the glyph rims round.
constexpr int kLayoutPixelSize = 96;

void AddVertex(TriangleList& mesh, double x, double y, double z, double nx, double ny, double nz)
{
    mesh.push_back({{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)},
                    {static_cast<float>(nx), static_cast<float>(ny), static_cast<float>(nz)}});
}

// What the GLU tessellator hands back to its callbacks.
struct Tessellation {
    std::vector<std::array<double, 2>> triangles;
    std::deque<std::array<double, 3>> created; // stable addresses for combined vertices
    bool failed = false;
};

void TessVertex(void* vertex, void* data)
{
    const auto* p = static_cast<const double*>(vertex);
    static_cast<Tessellation*>(data)->triangles.push_back({p[0], p[1]});
}

void TessCombine(GLdouble coords[3], void* [4], GLfloat[4], void** out, void* data)
{
    auto* tess = static_cast<Tessellation*>(data);
    tess->created.push_back({coords[0], coords[1], coords[2]});
    *out = tess->created.back().data();
}

void TessError(GLenum, void* data)
{
    static_cast<Tessellation*>(data)->failed = true;
}

// Asking for edge flags makes GLU emit plain triangles instead of fans and strips.
void TessEdgeFlag(GLboolean, void*) {}
void TessBegin(GLenum, void*) {}
void TessEnd(void*) {}

using Contours = std::vector<std::vector<std::array<double, 3>>>;

// Winds every triangle counter-clockwise as seen from the side its normals point to, so
// that faces turned away from the camera can be skipped before they are rasterised.
// Which way the tessellator and the font wind their output is not ours to rely on.
void WindOutwards(TriangleList& mesh)
{
    for (std::size_t i = 0; i + 2 < mesh.size(); i += 3) {
        const float* a = mesh[i].position;
        const float* b = mesh[i + 1].position;
        const float* c = mesh[i + 2].position;
        const float u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const float v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        const float face[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                               u[0] * v[1] - u[1] * v[0]};
        float outwards = 0.0f;
        for (std::size_t k = 0; k < 3; ++k)
            for (int axis = 0; axis < 3; ++axis)
                outwards += face[axis] * mesh[i + k].normal[axis];
        if (outwards < 0.0f)
            std::swap(mesh[i + 1], mesh[i + 2]);
    }
}

std::vector<std::array<double, 2>> Triangulate(Contours& contours)
{
    Tessellation result;
    GLUtesselator* tess = gluNewTess();
    if (!tess)
        return {};
    using Callback = void (*)();
    gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<Callback>(&TessBegin));
    gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<Callback>(&TessVertex));
    gluTessCallback(tess, GLU_TESS_END_DATA, reinterpret_cast<Callback>(&TessEnd));
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<Callback>(&TessCombine));
    gluTessCallback(tess, GLU_TESS_ERROR_DATA, reinterpret_cast<Callback>(&TessError));
    gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<Callback>(&TessEdgeFlag));
    // Glyph outlines may overlap (accents, composite glyphs), which only the non-zero
    // rule fills as the font means them.
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
    gluTessNormal(tess, 0.0, 0.0, 1.0);
    gluTessBeginPolygon(tess, &result);
    for (auto& contour : contours) {
        gluTessBeginContour(tess);
        for (auto& point : contour)
            gluTessVertex(tess, point.data(), point.data());
        gluTessEndContour(tess);
    }
    gluTessEndPolygon(tess);
    gluDeleteTess(tess);
    if (result.failed || result.triangles.size() % 3 != 0)
        return {};
    return result.triangles;
}

} // namespace

TriangleList BuildSphere(float diameter, int slices, int stacks)
{
    TriangleList mesh;
    mesh.reserve(static_cast<std::size_t>(slices * stacks * 6));
    const double radius = diameter / 2.0;
    const auto point = [&](int slice, int stack) {
        const double theta = std::numbers::pi * stack / stacks; // from the top
        const double phi = 2.0 * std::numbers::pi * slice / slices;
        return std::array<double, 3>{std::sin(theta) * std::sin(phi), std::cos(theta),
                                     std::sin(theta) * std::cos(phi)};
    };
    const auto add = [&](const std::array<double, 3>& n) {
        AddVertex(mesh, n[0] * radius, n[1] * radius, n[2] * radius, n[0], n[1], n[2]);
    };
    for (int stack = 0; stack < stacks; ++stack) {
        for (int slice = 0; slice < slices; ++slice) {
            const auto a = point(slice, stack);
            const auto b = point(slice, stack + 1);
            const auto c = point(slice + 1, stack + 1);
            const auto d = point(slice + 1, stack);
            add(a), add(b), add(c);
            add(a), add(c), add(d);
        }
    }
    WindOutwards(mesh);
    return mesh;
}

TriangleList BuildExtrudedText(const QString& text, const QFont& font, float emSize, float depth)
{
    QFont layoutFont = font;
    layoutFont.setPixelSize(kLayoutPixelSize);
    layoutFont.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF metrics(layoutFont);
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    // Centre the line on the origin: half the advance to the left, the middle of the
    // line box on the baseline's side.
    const double baseline = (metrics.ascent() - metrics.descent()) / 2.0;
    path.addText(-metrics.horizontalAdvance(text) / 2.0, baseline, layoutFont, text);
    if (path.isEmpty())
        return {};

    const double scale = emSize / kLayoutPixelSize;
    const double front = depth / 2.0;
    const double back = -depth / 2.0;
    // The path is in layout pixels with y down; the scene has y up.
    const auto toScene = [&](const QPointF& p) {
        return std::array<double, 3>{p.x() * scale, -p.y() * scale, 0.0};
    };

    Contours contours;
    for (const QPolygonF& polygon : path.toSubpathPolygons()) {
        std::vector<std::array<double, 3>> contour;
        for (const QPointF& p : polygon) {
            const auto q = toScene(p);
            if (contour.empty() ||
                std::hypot(q[0] - contour.back()[0], q[1] - contour.back()[1]) > 1e-6)
                contour.push_back(q);
        }
        while (contour.size() > 1 && std::hypot(contour.front()[0] - contour.back()[0],
                                                contour.front()[1] - contour.back()[1]) <= 1e-6)
            contour.pop_back();
        if (contour.size() >= 3)
            contours.push_back(std::move(contour));
    }

    const std::vector<std::array<double, 2>> cap = Triangulate(contours);
    if (cap.empty())
        return {};

    TriangleList mesh;
    mesh.reserve(cap.size() * 2);
    for (std::size_t i = 0; i < cap.size(); i += 3) {
        for (std::size_t k = 0; k < 3; ++k)
            AddVertex(mesh, cap[i + k][0], cap[i + k][1], front, 0.0, 0.0, 1.0);
        for (std::size_t k = 3; k-- > 0;)
            AddVertex(mesh, cap[i + k][0], cap[i + k][1], back, 0.0, 0.0, -1.0);
    }

    // The shaft: one flat quad per outline edge, facing away from the filled side. Under
    // the non-zero rule a font winds its holes against its outer contours, so the filled
    // side lies the same way along every contour: to the left where the outer contours
    // run counter-clockwise. The contour enclosing the most area is surely an outer one.
    double largestArea = 0.0;
    for (const auto& contour : contours) {
        double area = 0.0;
        for (std::size_t i = 0; i < contour.size(); ++i) {
            const auto& a = contour[i];
            const auto& b = contour[(i + 1) % contour.size()];
            area += a[0] * b[1] - b[0] * a[1];
        }
        if (std::abs(area) > std::abs(largestArea))
            largestArea = area;
    }
    const double outwards = largestArea > 0.0 ? 1.0 : -1.0; // right of the way along
    for (const auto& contour : contours) {
        for (std::size_t i = 0; i < contour.size(); ++i) {
            const auto& a = contour[i];
            const auto& b = contour[(i + 1) % contour.size()];
            const double dx = b[0] - a[0];
            const double dy = b[1] - a[1];
            const double length = std::hypot(dx, dy);
            const double nx = outwards * dy / length;
            const double ny = outwards * -dx / length;
            AddVertex(mesh, a[0], a[1], front, nx, ny, 0.0);
            AddVertex(mesh, b[0], b[1], front, nx, ny, 0.0);
            AddVertex(mesh, b[0], b[1], back, nx, ny, 0.0);
            AddVertex(mesh, a[0], a[1], front, nx, ny, 0.0);
            AddVertex(mesh, b[0], b[1], back, nx, ny, 0.0);
            AddVertex(mesh, a[0], a[1], back, nx, ny, 0.0);
        }
    }
    WindOutwards(mesh);
    return mesh;
}
