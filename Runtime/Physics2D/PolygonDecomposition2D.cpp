/*
 * Cuts closed paths into convex pieces by triangulating them and greedily joining triangles.
 * DecomposePolygon2D gets shared points and index triples from TriangulatePaths2D, and
 * MergeConvex2D joins neighbours for as long as a join stays convex and within eight points. All
 * tests run on indices and double coordinates; floats appear only in the finished pieces.
 * PiecesArea2D measures such a result.
 */
#include "Runtime/Physics2D/PolygonDecomposition2D.h"

#include "Runtime/Core/Geometry/Triangulation2D.h"

#include <cmath>

namespace
{
constexpr size_t kMaxPiecePoints2D = 8;

typedef std::vector<Triangulation2D::Point> TessPoints2D;

// Twice the signed area of the triangle o, a, b, positive when the turn is counter-clockwise:
// (0,0), (1,0), (1,1) gives 1.
double Cross2D(const Triangulation2D::Point& o, const Triangulation2D::Point& a,
               const Triangulation2D::Point& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Expects counter-clockwise order, where a clockwise turn gives a negative cross product. The
// small tolerance lets collinear points and rounding pass as convex.
bool IsConvex2D(const TessPoints2D& vertices, const std::vector<int>& polygon)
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
            // Two polygons that wind the same way run along a shared edge in opposite directions,
            // so the edge of a is looked for reversed in b. With a = {0, 1, 2} and b = {2, 1, 3}
            // the edge 1-2 matches at p = 1, q = 0 and the result is {2, 0, 1, 3}.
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

// Takes the first pair that fits and starts over, since a merge changes the indices and may open
// or close other joins. Each merge removes one polygon, so the loop ends.
void MergeConvex2D(const TessPoints2D& vertices, std::vector<std::vector<int>>& polygons)
{
    bool merged = true;
    while (merged)
    {
        merged = false;
        for (size_t i = 0; i < polygons.size() && !merged; ++i)
            for (size_t j = i + 1; j < polygons.size() && !merged; ++j)
            {
                // The two ends of the shared edge are counted in both polygons, hence the 2: five
                // and five points give 8 and may join, six and five give 9 and may not.
                if (polygons[i].size() + polygons[j].size() - 2 > kMaxPiecePoints2D)
                    continue;
                std::vector<int> joined = JoinAlongSharedEdge2D(polygons[i], polygons[j]);
                if (joined.empty() || !IsConvex2D(vertices, joined))
                    continue;
                polygons[i] = std::move(joined);
                // j is greater than i, so erasing it leaves the joined polygon at i in place.
                polygons.erase(polygons.begin() + std::ptrdiff_t(j));
                merged = true;
            }
    }
}
} // namespace

std::vector<ConvexPiece2D> DecomposePolygon2D(const std::vector<std::vector<Vector2f>>& paths)
{
    std::vector<ConvexPiece2D> pieces;
    Triangulation2D triangulation;
    // A failed triangulation gives no pieces, which callers see as an empty result.
    if (!TriangulatePaths2D(paths, WindingRule2D::kOdd, triangulation))
        return pieces;
    std::vector<std::vector<int>> polygons;
    for (size_t i = 0; i + 2 < triangulation.triangles.size(); i += 3)
        polygons.push_back({int(triangulation.triangles[i]), int(triangulation.triangles[i + 1]),
                            int(triangulation.triangles[i + 2])});

    MergeConvex2D(triangulation.points, polygons);
    for (const std::vector<int>& polygon : polygons)
    {
        ConvexPiece2D piece;
        for (int index : polygon)
        {
            const Triangulation2D::Point& vertex = triangulation.points[size_t(index)];
            piece.push_back(Vector2f(float(vertex.x), float(vertex.y)));
        }
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

float PiecesArea2D(const std::vector<ConvexPiece2D>& pieces)
{
    // The shoelace sum over all pieces, halved once at the end. The sign is dropped only from the
    // total, so the pieces must wind the same way or their areas would cancel. The unit square
    // sums to 2 and gives 1.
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
