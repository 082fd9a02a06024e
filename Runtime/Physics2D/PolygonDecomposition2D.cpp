#include "Runtime/Physics2D/PolygonDecomposition2D.h"

#include <GL/glu.h>

#include <cmath>
#include <deque>

namespace
{
constexpr size_t kMaxPiecePoints2D = 8;

struct TessVertex2D
{
    GLdouble coords[3];
    int index;
};

struct TessState2D
{
    std::deque<TessVertex2D> vertices;
    std::vector<int> pending;
    std::vector<std::vector<int>> triangles;
    bool failed = false;
};

void GLAPIENTRY TessBegin2D(GLenum, void*) {}

void GLAPIENTRY TessVertex2DCallback(void* vertex, void* data)
{
    TessState2D& state = *static_cast<TessState2D*>(data);
    state.pending.push_back(static_cast<TessVertex2D*>(vertex)->index);
    if (state.pending.size() == 3)
    {
        state.triangles.push_back(state.pending);
        state.pending.clear();
    }
}

void GLAPIENTRY TessEnd2D(void* data)
{
    static_cast<TessState2D*>(data)->pending.clear();
}

// An edge flag callback makes the tessellator hand out separate triangles only.
void GLAPIENTRY TessEdgeFlag2D(GLboolean, void*) {}

void GLAPIENTRY TessCombine2D(GLdouble coords[3], void* [4], GLfloat[4], void** out, void* data)
{
    TessState2D& state = *static_cast<TessState2D*>(data);
    state.vertices.push_back({{coords[0], coords[1], 0.0}, int(state.vertices.size())});
    *out = &state.vertices.back();
}

void GLAPIENTRY TessError2D(GLenum, void* data)
{
    static_cast<TessState2D*>(data)->failed = true;
}

double Cross2D(const TessVertex2D& o, const TessVertex2D& a, const TessVertex2D& b)
{
    return (a.coords[0] - o.coords[0]) * (b.coords[1] - o.coords[1]) -
           (a.coords[1] - o.coords[1]) * (b.coords[0] - o.coords[0]);
}

bool IsConvex2D(const std::deque<TessVertex2D>& vertices, const std::vector<int>& polygon)
{
    const size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i)
        if (Cross2D(vertices[size_t(polygon[i])], vertices[size_t(polygon[(i + 1) % n])],
                    vertices[size_t(polygon[(i + 2) % n])]) < -1e-12)
            return false;
    return true;
}

// The polygon made of a and b joined along their shared edge, or empty when they share none.
std::vector<int> JoinAlongSharedEdge2D(const std::vector<int>& a, const std::vector<int>& b)
{
    const size_t na = a.size(), nb = b.size();
    for (size_t p = 0; p < na; ++p)
        for (size_t q = 0; q < nb; ++q)
        {
            if (a[p] != b[(q + 1) % nb] || a[(p + 1) % na] != b[q])
                continue;
            // a from its edge's end round to its start, then b's points between.
            std::vector<int> joined;
            for (size_t k = 0; k < na; ++k)
                joined.push_back(a[(p + 1 + k) % na]);
            for (size_t k = 2; k < nb; ++k)
                joined.push_back(b[(q + k) % nb]);
            return joined;
        }
    return {};
}

void MergeConvex2D(const std::deque<TessVertex2D>& vertices, std::vector<std::vector<int>>& polygons)
{
    bool merged = true;
    while (merged)
    {
        merged = false;
        for (size_t i = 0; i < polygons.size() && !merged; ++i)
            for (size_t j = i + 1; j < polygons.size() && !merged; ++j)
            {
                if (polygons[i].size() + polygons[j].size() - 2 > kMaxPiecePoints2D)
                    continue;
                std::vector<int> joined = JoinAlongSharedEdge2D(polygons[i], polygons[j]);
                if (joined.empty() || !IsConvex2D(vertices, joined))
                    continue;
                polygons[i] = std::move(joined);
                polygons.erase(polygons.begin() + std::ptrdiff_t(j));
                merged = true;
            }
    }
}
} // namespace

std::vector<ConvexPiece2D> DecomposePolygon2D(const std::vector<std::vector<Vector2f>>& paths)
{
    std::vector<ConvexPiece2D> pieces;
    GLUtesselator* tess = gluNewTess();
    if (tess == nullptr)
        return pieces;
    TessState2D state;
    typedef void(GLAPIENTRY * TessCallback)();
    gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<TessCallback>(&TessBegin2D));
    gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<TessCallback>(&TessVertex2DCallback));
    gluTessCallback(tess, GLU_TESS_END_DATA, reinterpret_cast<TessCallback>(&TessEnd2D));
    gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<TessCallback>(&TessEdgeFlag2D));
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<TessCallback>(&TessCombine2D));
    gluTessCallback(tess, GLU_TESS_ERROR_DATA, reinterpret_cast<TessCallback>(&TessError2D));
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
    gluTessNormal(tess, 0.0, 0.0, 1.0);

    bool any = false;
    gluTessBeginPolygon(tess, &state);
    for (const std::vector<Vector2f>& path : paths)
    {
        if (path.size() < 3)
            continue;
        any = true;
        gluTessBeginContour(tess);
        for (const Vector2f& point : path)
        {
            state.vertices.push_back({{point.x, point.y, 0.0}, int(state.vertices.size())});
            gluTessVertex(tess, state.vertices.back().coords, &state.vertices.back());
        }
        gluTessEndContour(tess);
    }
    gluTessEndPolygon(tess);
    gluDeleteTess(tess);
    if (!any || state.failed)
        return pieces;

    MergeConvex2D(state.vertices, state.triangles);
    for (const std::vector<int>& polygon : state.triangles)
    {
        ConvexPiece2D piece;
        for (int index : polygon)
        {
            const TessVertex2D& vertex = state.vertices[size_t(index)];
            piece.push_back(Vector2f(float(vertex.coords[0]), float(vertex.coords[1])));
        }
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

float PiecesArea2D(const std::vector<ConvexPiece2D>& pieces)
{
    double area = 0.0;
    for (const ConvexPiece2D& piece : pieces)
        for (size_t i = 0; i < piece.size(); ++i)
        {
            const Vector2f& a = piece[i];
            const Vector2f& b = piece[(i + 1) % piece.size()];
            area += double(a.x) * b.y - double(a.y) * b.x;
        }
    return float(std::fabs(area) * 0.5);
}
