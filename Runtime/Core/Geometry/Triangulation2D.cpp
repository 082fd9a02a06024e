/*
 * Feeds closed paths to the GLU tessellator and gathers its triangles as indices into one point
 * list. The callbacks reach the shared TessState through the polygon data pointer: input and
 * crossing points enter its vertices through AddVertex, and emitted corners enter triangles as
 * indices. The result is filled from that state only after the tessellator has finished without an
 * error.
 */
#include "Runtime/Core/Geometry/Triangulation2D.h"

#include <GL/glu.h>

#include <deque>

namespace
{
struct TessVertex
{
    GLdouble coords[3];
    uint32_t index;
};

struct TessState
{
    // A deque keeps the addresses the tessellator holds on to.
    std::deque<TessVertex> vertices;
    std::vector<uint32_t> triangles;
    bool failed = false;
};

TessVertex& AddVertex(TessState& state, double x, double y)
{
    // The size is taken before the push, so index equals the vertex's position in the deque and
    // later in result.points.
    state.vertices.push_back({{x, y, 0.0}, uint32_t(state.vertices.size())});
    return state.vertices.back();
}

void GLAPIENTRY TessBegin(GLenum, void*) {}

// vertex is the pointer given to gluTessVertex or returned by TessCombine, so it leads back to a
// TessVertex. Three calls in a row make up one triangle.
void GLAPIENTRY TessVertexCallback(void* vertex, void* data)
{
    static_cast<TessState*>(data)->triangles.push_back(static_cast<TessVertex*>(vertex)->index);
}

void GLAPIENTRY TessEnd(void*) {}

// With an edge-flag callback the tessellator hands out separate triangles only (no fans or
// strips).
void GLAPIENTRY TessEdgeFlag(GLboolean, void*) {}

// Called where edges cross or points coincide. A vertex here is only a position, so the neighbours
// and their weights are not used.
void GLAPIENTRY TessCombine(GLdouble coords[3], void* [4], GLfloat[4], void** out, void* data)
{
    *out = &AddVertex(*static_cast<TessState*>(data), coords[0], coords[1]);
}

void GLAPIENTRY TessError(GLenum, void* data)
{
    static_cast<TessState*>(data)->failed = true;
}
} // namespace

bool TriangulatePaths2D(const std::vector<std::vector<Vector2f>>& paths, WindingRule2D rule,
                        Triangulation2D& result)
{
    result.points.clear();
    result.triangles.clear();
    bool any = false;
    for (const std::vector<Vector2f>& path : paths)
        any = any || path.size() >= 3;
    if (!any)
        return false;
    GLUtesselator* tess = gluNewTess();
    if (tess == nullptr)
        return false;
    TessState state;
    typedef void(GLAPIENTRY * TessCallback)();
    gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<TessCallback>(&TessBegin));
    gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<TessCallback>(&TessVertexCallback));
    gluTessCallback(tess, GLU_TESS_END_DATA, reinterpret_cast<TessCallback>(&TessEnd));
    gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<TessCallback>(&TessEdgeFlag));
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<TessCallback>(&TessCombine));
    gluTessCallback(tess, GLU_TESS_ERROR_DATA, reinterpret_cast<TessCallback>(&TessError));
    gluTessProperty(tess, GLU_TESS_WINDING_RULE,
                    rule == WindingRule2D::kOdd ? GLU_TESS_WINDING_ODD : GLU_TESS_WINDING_NONZERO);
    // Fixes the projection to the xy plane with +z towards the viewer, which sets the triangles'
    // orientation and spares GLU from deriving a normal from the points.
    gluTessNormal(tess, 0.0, 0.0, 1.0);

    gluTessBeginPolygon(tess, &state);
    for (const std::vector<Vector2f>& path : paths)
    {
        // Skipped paths add no points, so indices count only the points of the paths that are
        // used.
        if (path.size() < 3)
            continue;
        gluTessBeginContour(tess);
        for (const Vector2f& point : path)
        {
            TessVertex& vertex = AddVertex(state, point.x, point.y);
            // GLU keeps both pointers until the polygon ends, so state must outlive
            // gluTessEndPolygon.
            gluTessVertex(tess, vertex.coords, &vertex);
        }
        gluTessEndContour(tess);
    }
    gluTessEndPolygon(tess);
    gluDeleteTess(tess);
    // result was cleared at the start, so this return leaves it empty.
    if (state.failed || state.triangles.size() % 3 != 0)
        return false;
    result.points.reserve(state.vertices.size());
    // Copied in deque order, which keeps the stored indices valid.
    for (const TessVertex& vertex : state.vertices)
        result.points.push_back({vertex.coords[0], vertex.coords[1]});
    result.triangles = std::move(state.triangles);
    return true;
}
