// Tile carving: obstacle hulls, the editable mesh on the 1 cm grid, clipping, the subtraction
// of the clipped region and the merge of its pieces, neighbour links and the DNAV writer.
#include "Runtime/Navigation/Carving/TileCarving.h"

#include "Runtime/Navigation/Carving/Internal/CarvePolyMesh.h"
#include "Runtime/Navigation/Core/NavMeshAllocation.h"
#include "Runtime/Navigation/Core/NavMeshVector.h"
#include "Runtime/Navigation/Core/TiledNavMesh.h"

#include <cmath>
#include <cstring>
#include <unordered_map>

namespace
{
// Compared with squared lengths, so it is a squared ratio: a triangle counts as degenerate when
// its height over its longest side from the first corner is at most 0.0001.
constexpr float kCarveDegeneracyFactor = 1e-8f;
constexpr float kCarveAxisAlignedCosine = 0.9848077f; // cos 10 degrees
// One grid step. Rounding moves a coordinate by about half a step at most, so vertices on the tile
// border still match it.
constexpr float kCarveBorderTolerance = 0.01f;
constexpr int kCarveMaxVerts = 6;

// The farthest point of the agent box in direction n (a zero component counts as positive).
void AgentBoxSupport(const float* n, float r, float h, float* out)
{
    out[0] = n[0] < 0.0f ? -r : r;
    // The box reaches from -h to 0, so an upward normal gets no offset while a downward one is
    // lowered by h. The obstacle thereby grows downwards, and ground lying less than an agent's
    // height beneath it is carved too.
    out[1] = n[1] < 0.0f ? -h : 0.0f;
    out[2] = n[2] < 0.0f ? -r : r;
}

void AddHullPlane(CarveHull& hull, const float* n, const float* point)
{
    hull.planes.push_back(n[0]);
    hull.planes.push_back(n[1]);
    hull.planes.push_back(n[2]);
    // With d = -n.p the expression n.p + d is zero at the given point and positive on the side the
    // normal faces, which is outside.
    hull.planes.push_back(-NavVDot(n, point));
}

// Moves a face outward by the agent box before storing it, so that a polygon point can later be
// tested as if the agent had no size.
void AddPlaneThrough(CarveHull& hull, const float* n, const float* base, float r, float h)
{
    float support[3], point[3];
    AgentBoxSupport(n, r, h, support);
    NavVAdd(point, base, support);
    AddHullPlane(hull, n, point);
}

// Positive for a strictly convex corner at v between u and w (the orientation of the area test).
float CarveCornerArea(const float* u, const float* v, const float* w)
{
    // Height is ignored: the test is made in the xz plane. With (x, z) corners u = (0, 0), v = (0,
    // 1), w = (1, 1) it gives 1 * 1 - 0 * 1 = 1, a convex corner.
    return (v[2] - u[2]) * (w[0] - u[0]) - (v[0] - u[0]) * (w[2] - u[2]);
}

const float* PointAt(const CarvePoints& points, int index)
{
    // Wraps both ways: with 4 points, index -1 becomes (-1 + 4) % 4 = 3 and index 4 becomes 0. The
    // list must not be empty, as n is the divisor, and the pointer lasts only until the list
    // changes.
    const int n = (int)(points.size() / 3);
    return &points[(size_t)(((index % n) + n) % n) * 3];
}

bool SamePoint(const float* a, const float* b)
{
    // Exact equality is enough because neighbouring pieces copy a shared corner from the same
    // source or round it in the same way.
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

void RoundPointToCarveGrid(float* p)
{
    p[0] = RoundToCarveGrid(p[0]);
    p[1] = RoundToCarveGrid(p[1]);
    p[2] = RoundToCarveGrid(p[2]);
}

// A candidate piece of the subtraction: kept when it is not degenerate, before and after its
// corners from the clipped region are put on the grid.
bool TryAddCarveTriangle(std::vector<CarvePoints>& pieces, const float* a, const float* b, const float* c,
                         const bool roundedCorners[3])
{
    CarvePoints triangle = {a[0], a[1], a[2], b[0], b[1], b[2], c[0], c[1], c[2]};
    if (IsDegenerateCarvePolygon(triangle.data(), 3))
        return false;
    // Only corners from the clipped region are moved; those of the polygon come from mesh
    // vertices, which are already on the grid. The second test is needed because rounding can
    // flatten a thin triangle or turn it over.
    CarvePoints rounded = triangle;
    for (int k = 0; k < 3; ++k)
        if (roundedCorners[k])
            RoundPointToCarveGrid(&rounded[(size_t)k * 3]);
    if (IsDegenerateCarvePolygon(rounded.data(), 3))
        return false;
    pieces.push_back(rounded);
    return true;
}

// Joins two convex polygons along one common edge. Both have the same winding, so the edge A[i] to
// A[i+1] appears in the other as B[c] to B[c-1].
bool TryMerge(const CarvePoints& a, const CarvePoints& b, CarvePoints& merged)
{
    const int n = (int)(a.size() / 3), m = (int)(b.size() / 3);
    // The two shared corners are counted once, so two triangles give 3 + 3 - 2 = 4 corners. More
    // than six would not fit a CarvePoly.
    if (n < 3 || m < 3 || n + m - 2 > kCarveMaxVerts)
        return false;
    int ia = -1, ib = -1;
    for (int i = 0; i < n && ia < 0; ++i)
        for (int c = 0; c < m; ++c)
            if (SamePoint(PointAt(a, i), PointAt(b, c)) && SamePoint(PointAt(a, i + 1), PointAt(b, c - 1)))
            {
                ia = i;
                ib = c;
                break;
            }
    if (ia < 0)
        return false;
    // Only the two ends of the shared edge get new neighbours, so these corners are tested before
    // anything is built. A straight corner fails as well, since its area is zero.
    if (CarveCornerArea(PointAt(a, ia - 1), PointAt(a, ia), PointAt(b, ib + 1)) <= 0.0f ||
        CarveCornerArea(PointAt(b, ib - 2), PointAt(a, ia + 1), PointAt(a, ia + 2)) <= 0.0f)
        return false;
    merged.clear();
    for (int k = 0; k < n; ++k) // A[i+1] ... A[i]
    {
        const float* p = PointAt(a, ia + 1 + k);
        merged.insert(merged.end(), p, p + 3);
    }
    for (int k = 1; k <= m - 2; ++k) // B[c+1] ... B[c-2]
    {
        const float* p = PointAt(b, ib + k);
        merged.insert(merged.end(), p, p + 3);
    }
    const int count = n + m - 2;
    // Every corner of the joined outline is tested once more. On failure `merged` already holds
    // the rejected outline, so callers may use it only after a true result.
    for (int k = 0; k < count; ++k)
        if (CarveCornerArea(PointAt(merged, k - 1), PointAt(merged, k), PointAt(merged, k + 1)) <= 0.0f)
            return false;
    return true;
}

// Returns the index of the vertex at the rounded position, appending it if there is none.
// Neighbour links depend on this, since they match edges by vertex index and not by position. The
// search is linear, and the result may exceed 16 bits, which the caller checks.
int WeldCarveVertex(CarvePolyMesh& mesh, const float* point)
{
    float p[3] = {point[0], point[1], point[2]};
    RoundPointToCarveGrid(p);
    const int count = (int)(mesh.verts.size() / 3);
    for (int i = 0; i < count; ++i)
        if (mesh.verts[(size_t)i * 3] == p[0] && mesh.verts[(size_t)i * 3 + 1] == p[1] &&
            mesh.verts[(size_t)i * 3 + 2] == p[2])
            return i;
    mesh.verts.push_back(p[0]);
    mesh.verts.push_back(p[1]);
    mesh.verts.push_back(p[2]);
    return count;
}

// Returns a copy, so the points stay valid while the mesh's arrays grow or lose entries.
CarvePoints PointsOfCarvePoly(const CarvePolyMesh& mesh, const CarvePoly& poly)
{
    CarvePoints points;
    for (uint32_t k = 0; k < poly.vertCount; ++k)
        points.insert(points.end(), &mesh.verts[(size_t)poly.verts[k] * 3],
                      &mesh.verts[(size_t)poly.verts[k] * 3] + 3);
    return points;
}

void RemoveCarvePolyAt(CarvePolyMesh& mesh, size_t index)
{
    // Polygons and sources are parallel arrays and must lose the same entry. Later entries move
    // down by one, which the loop in CarvePolygons counts on.
    mesh.polys.erase(mesh.polys.begin() + index);
    mesh.sources.erase(mesh.sources.begin() + index);
}
} // namespace

float RoundToCarveGrid(float value)
{
    // Rounds to the nearest hundredth. The cast truncates towards zero, so negative values are
    // first lowered by almost 1 to act as a floor: -1.236 gives -123.1, then about -124.1, then
    // -124 and -1.24. The negated comparison below also returns NaN unchanged.
    float scaled = value * 100.0f + 0.5f;
    if (scaled < 0.0f)
        scaled -= 0.99999994f;
    // Coordinates far outside any tile stay where they are rather than overflow the conversion.
    if (!(std::fabs(scaled) < 2.0e9f))
        return value;
    return (float)(int)scaled * 0.01f;
}

bool IsDegenerateCarvePolygon(const float* q, int n)
{
    if (n < 3)
        return true;
    float area = 0.0f;
    // Sums a fan of signed triangles around the first corner, giving twice the area in the xz
    // plane. Wrong winding makes it negative, so reversed polygons are rejected along with flat
    // ones.
    for (int i = 1; i + 1 < n; ++i)
        area +=
            (q[i * 3 + 2] - q[2]) * (q[(i + 1) * 3] - q[0]) - (q[i * 3] - q[0]) * (q[(i + 1) * 3 + 2] - q[2]);
    float longest = 0.0f;
    for (int i = 1; i < n; ++i)
        longest = std::fmax(longest, NavVDistSqr(q, &q[i * 3]));
    // Both sides are squared to avoid a root. For a longest distance of 10 from the first corner
    // the limit is 100 * 1e-8 = 1e-6, so a doubled area of 0.001 or less is degenerate.
    return area <= 0.0f || area * area <= longest * kCarveDegeneracyFactor;
}

// Builds the planes of an oriented box grown by the agent's size. The matrix holds its axes in the
// first three columns and its position in the fourth. Everything is relative to `centre`, which
// must be the one used for the mesh, or hull and polygons would not line up.
bool BuildCarveHull(const float* matrix, const float* halfSize, const float* bounds, const float* centre,
                    float radius, float height, CarveHull& hull)
{
    hull.planes.clear();
    const float* columns[3] = {&matrix[0], &matrix[4], &matrix[8]};
    // A squared length under 1e-8 means an axis shorter than 0.0001, which cannot be normalised
    // into a usable normal. The hull is then left without planes.
    for (const float* column : columns)
        if (NavVLenSqr(column) < 1e-8f)
            return false;
    hull.planes.reserve(12 * 4);
    float p[3];
    NavVSub(p, &matrix[12], centre);
    float units[3][3];
    for (int k = 0; k < 3; ++k)
    {
        NavVCopy(units[k], columns[k]);
        NavVNormalize(units[k]);
        float minusFace[3], plusFace[3], minusNormal[3];
        // The face offset uses the unnormalised column so that scale counts: a half size of 0.5 on
        // a column of length 2 puts the face 1 away. The plane normals need the unit vector.
        NavVMad(minusFace, p, columns[k], -halfSize[k]);
        NavVMad(plusFace, p, columns[k], halfSize[k]);
        NavVScale(minusNormal, units[k], -1.0f);
        AddPlaneThrough(hull, minusNormal, minusFace, radius, height);
        AddPlaneThrough(hull, units[k], plusFace, radius, height);
    }
    // The grown faces of a tilted box meet in sharp corners beyond its grown bounds, so planes of
    // the bounds trim them. An axis within 10 degrees of a box axis needs none. A box turned 45
    // degrees about y has components of 0.707 on x and z, so it gets four more planes, ten in all.
    for (int axis = 0; axis < 3; ++axis)
    {
        bool aligned = false;
        for (const float* unit : units)
            aligned = aligned || std::fabs(unit[axis]) > kCarveAxisAlignedCosine;
        if (aligned)
            continue;
        float minusNormal[3] = {0, 0, 0}, plusNormal[3] = {0, 0, 0};
        minusNormal[axis] = -1.0f;
        plusNormal[axis] = 1.0f;
        float low[3], high[3];
        NavVSub(low, &bounds[0], centre);
        NavVSub(high, &bounds[3], centre);
        AddPlaneThrough(hull, minusNormal, low, radius, height);
        AddPlaneThrough(hull, plusNormal, high, radius, height);
    }
    return true;
}

void BuildCarvePolyMesh(const dtMeshTile& tile, const float* centre, CarvePolyMesh& mesh)
{
    const dtTileHeader& header = *tile.header;
    mesh.verts.clear();
    mesh.polys.clear();
    mesh.sources.clear();
    mesh.verts.reserve((size_t)header.vertCount * 3);
    mesh.polys.reserve((size_t)header.polyCount);
    // Vertices keep their baked order and are not welded here, so the polygons' vertex indices can
    // be copied as they are.
    for (int i = 0; i < header.vertCount; ++i)
    {
        float v[3];
        NavVSub(v, &tile.verts[i * 3], centre);
        RoundPointToCarveGrid(v);
        mesh.verts.push_back(v[0]);
        mesh.verts.push_back(v[1]);
        mesh.verts.push_back(v[2]);
    }
    for (int i = 0; i < header.polyCount; ++i)
    {
        const dtTilePoly& source = tile.polys[i];
        // The area fills the low six bits, so 64 and above means a polygon type other than plain
        // ground. Off-mesh connections are left out here and put back by WriteCarvedTile.
        if (source.areaAndType >= 64)
            continue;
        CarvePoly poly = {};
        poly.vertCount = source.vertCount;
        for (int k = 0; k < source.vertCount; ++k)
            poly.verts[k] = source.verts[k];
        mesh.polys.push_back(poly);
        // The baked index is kept because skipped polygons make the two numberings differ, and
        // area and detail data are looked up by it later.
        mesh.sources.push_back(i);
    }
}

// Cuts the polygon by one plane after another, each pass feeding the next, and returns the part
// inside all of them, or nothing. A hull without planes returns the whole polygon. The new corners
// are not rounded.
CarvePoints ClipPolygonByHull(const CarvePoints& polygon, const CarveHull& hull)
{
    CarvePoints current = polygon, next;
    for (int p = 0; p < hull.PlaneCount() && !current.empty(); ++p)
    {
        const float* plane = &hull.planes[(size_t)p * 4];
        next.clear();
        const int n = (int)(current.size() / 3);
        for (int i = 0; i < n; ++i)
        {
            const float* a = &current[(size_t)((i + n - 1) % n) * 3];
            const float* b = &current[(size_t)i * 3];
            const float da = NavVDot(plane, a) + plane[3];
            const float db = NavVDot(plane, b) + plane[3];
            // Strict signs on both sides mean that a corner exactly on the plane creates no extra
            // cut point and the divisor is never zero. For da = 3 and db = -1 the cut lies 3 / 4
            // of the way from a to b.
            if ((da > 0.0f && db < 0.0f) || (da < 0.0f && db > 0.0f))
            {
                float ab[3], cut[3];
                NavVSub(ab, b, a);
                NavVMad(cut, a, ab, da / (da - db));
                next.insert(next.end(), cut, cut + 3);
            }
            // Corners on the plane count as inside, so a polygon that merely touches the hull can
            // leave one or two points rather than an empty result.
            if (db <= 0.0f)
                next.insert(next.end(), b, b + 3);
        }
        current.swap(next);
    }
    return current;
}

// Splits the polygon minus its clipped part into triangles. Each clipped edge is first joined to
// the polygon corner farthest beyond it; then the polygon edges left between those corners are
// joined to the clipped corners. An empty result means that nothing remains outside.
std::vector<CarvePoints> SubtractConvex(const CarvePoints& polygon, const CarvePoints& clipped)
{
    std::vector<CarvePoints> pieces;
    const int n = (int)(polygon.size() / 3), m = (int)(clipped.size() / 3);
    if (n < 3 || m < 1)
        return pieces;
    const bool fromPolygon[3] = {false, false, true};
    // A single touching point has no edges to build on, so the polygon is fanned around it.
    // Triangles on edges that contain the point have no area and are dropped.
    if (m == 1)
    {
        for (int i = 0; i < n; ++i)
            TryAddCarveTriangle(pieces, PointAt(polygon, i), PointAt(polygon, i + 1), PointAt(clipped, 0),
                                fromPolygon);
        return pieces;
    }
    // For clipped corner i, `first` is the polygon corner chosen for the edge arriving at i and
    // `last` the one for the edge leaving it. With m = 4, edge 3 to 0 sets first[0] and last[3].
    // -1 marks an edge without such a corner.
    std::vector<int> first((size_t)m, -1), last((size_t)m, -1);
    const bool edgeTriangle[3] = {true, true, false};
    for (int i = 0; i < m; ++i)
    {
        const float* ki = PointAt(clipped, i);
        const float* kp = PointAt(clipped, i - 1);
        int farthest = -1;
        float best = 0.0f;
        for (int j = 0; j < n; ++j)
        {
            const float* p = PointAt(polygon, j);
            // Positive when the corner lies outside the clipped edge. Starting `best` at 0 leaves
            // out edges on the polygon's own border, which have nothing beyond them. If the whole
            // polygon is inside the hull, that holds for all edges and no piece is made.
            const float side = (kp[2] - ki[2]) * (p[0] - ki[0]) - (kp[0] - ki[0]) * (p[2] - ki[2]);
            if (side > best)
            {
                best = side;
                farthest = j;
            }
        }
        if (farthest < 0)
            continue;
        first[(size_t)i] = farthest;
        last[(size_t)((i - 1 + m) % m)] = farthest;
        TryAddCarveTriangle(pieces, ki, kp, PointAt(polygon, farthest), edgeTriangle);
    }
    // Indexed by the start corner of a polygon edge, so that both walks and neighbouring clipped
    // corners do not cover the same edge twice.
    std::vector<bool> used((size_t)n, false);
    const bool vertexTriangle[3] = {false, false, true};
    for (int i = 0; i < m; ++i)
    {
        const float* ki = PointAt(clipped, i);
        if (first[(size_t)i] >= 0)
        {
            int j = first[(size_t)i];
            // Walks forward over the polygon edges from the arriving edge's corner to the leaving
            // edge's. If `last` is -1 the target is never met, so the walk ends at the first edge
            // that yields no valid triangle, or after n steps.
            for (int steps = 0; steps < n && j != last[(size_t)i]; ++steps, j = (j + 1) % n)
            {
                if (used[(size_t)j])
                    continue;
                if (!TryAddCarveTriangle(pieces, PointAt(polygon, j), PointAt(polygon, j + 1), ki,
                                         vertexTriangle))
                    break;
                used[(size_t)j] = true;
            }
        }
        if (last[(size_t)i] >= 0)
        {
            int j = last[(size_t)i];
            // The same walk backwards picks up edges the forward one did not reach, for instance
            // when `first` is -1. An edge is marked by its start corner, here `previous`.
            for (int steps = 0; steps < n && j != first[(size_t)i]; ++steps, j = (j - 1 + n) % n)
            {
                const int previous = (j - 1 + n) % n;
                if (used[(size_t)previous])
                    continue;
                if (!TryAddCarveTriangle(pieces, PointAt(polygon, previous), PointAt(polygon, j), ki,
                                         vertexTriangle))
                    break;
                used[(size_t)previous] = true;
            }
        }
    }
    return pieces;
}

void MergeConvexPieces(std::vector<CarvePoints>& pieces)
{
    CarvePoints merged;
    for (size_t i = 0; i < pieces.size(); ++i)
        for (size_t j = pieces.size() - 1; j > i; --j)
            if (TryMerge(pieces[i], pieces[j], merged))
            {
                pieces[i] = merged;
                pieces.erase(pieces.begin() + (long)j);
            }
}

// Adds a piece as a polygon, or returns false and drops it. The shape is tested again after
// welding, because rounding to the grid can collapse corners that were distinct before.
bool AddCarvePoly(CarvePolyMesh& mesh, const CarvePoints& points, int source, uint32_t isNew)
{
    const int n = (int)(points.size() / 3);
    if (n > kCarveMaxVerts || IsDegenerateCarvePolygon(points.data(), n))
        return false;
    CarvePoly poly = {};
    poly.vertCount = (uint32_t)n;
    poly.isNew = isNew;
    for (int k = 0; k < n; ++k)
    {
        const int index = WeldCarveVertex(mesh, &points[(size_t)k * 3]);
        if (index > 0xFFFF)
            return false;
        poly.verts[k] = (uint16_t)index;
    }
    if (IsDegenerateCarvePolygon(PointsOfCarvePoly(mesh, poly).data(), n))
        return false;
    mesh.polys.push_back(poly);
    mesh.sources.push_back(source);
    return true;
}

bool CarvePolygons(CarvePolyMesh& mesh, const std::vector<CarveHull>& hulls)
{
    bool cut = false;
    for (const CarveHull& hull : hulls)
    {
        // Pieces are appended past `remaining`, so this hull does not cut its own results, while
        // the next hull sees them. With 5 polygons and index 2 cut, `remaining` becomes 4, the
        // pieces start at index 4, and j stays at 2 for the polygon that moved down.
        size_t remaining = mesh.polys.size();
        size_t j = 0;
        while (j < remaining)
        {
            const CarvePoints polygon = PointsOfCarvePoly(mesh, mesh.polys[j]);
            const CarvePoints clipped = ClipPolygonByHull(polygon, hull);
            if (clipped.empty())
            {
                ++j;
                continue;
            }
            std::vector<CarvePoints> pieces = SubtractConvex(polygon, clipped);
            MergeConvexPieces(pieces);
            // The source has to be read before the removal, after which index j belongs to another
            // polygon.
            const int source = mesh.sources[j];
            RemoveCarvePolyAt(mesh, j);
            --remaining;
            for (const CarvePoints& piece : pieces)
                AddCarvePoly(mesh, piece, source, 1);
            // Set even when no piece is left, since a polygon swallowed whole changes the tile
            // too.
            cut = true;
        }
    }
    return cut;
}

void RemoveDegeneratePolys(CarvePolyMesh& mesh)
{
    // Runs from the end so that erasing does not shift entries still to be visited. It must come
    // before BuildNeighbourLinks, whose links are polygon indices.
    for (size_t i = mesh.polys.size(); i-- > 0;)
        if (IsDegenerateCarvePolygon(PointsOfCarvePoly(mesh, mesh.polys[i]).data(),
                                     (int)mesh.polys[i].vertCount))
            RemoveCarvePolyAt(mesh, i);
}

void BuildNeighbourLinks(CarvePolyMesh& mesh)
{
    struct EdgeRecord
    {
        int firstPoly, firstEdge, secondPoly, secondEdge;
    };
    std::vector<EdgeRecord> records;
    std::unordered_map<uint32_t, size_t> latest; // the last record of each vertex pair
    for (size_t i = 0; i < mesh.polys.size(); ++i)
    {
        CarvePoly& poly = mesh.polys[i];
        for (uint32_t k = 0; k < poly.vertCount; ++k)
        {
            poly.neighbours[k] = 0;
            const uint16_t a = poly.verts[k], b = poly.verts[(k + 1) % poly.vertCount];
            // The smaller index goes into the high half, so both directions of an edge share one
            // key: 7 to 3 and 3 to 7 both give 0x00030007.
            const uint32_t key = a < b ? ((uint32_t)a << 16 | b) : ((uint32_t)b << 16 | a);
            auto found = latest.find(key);
            // A record holds two polygons. A third one on the same edge starts a new record, which
            // replaces the full one in the map, so links stay in pairs.
            if (found != latest.end() && records[found->second].secondPoly < 0)
            {
                records[found->second].secondPoly = (int)i;
                records[found->second].secondEdge = (int)k;
                continue;
            }
            latest[key] = records.size();
            records.push_back(EdgeRecord{(int)i, (int)k, -1, -1});
        }
    }
    for (const EdgeRecord& record : records)
    {
        if (record.secondPoly < 0)
            continue;
        // Stored as index + 1, leaving 0 for an edge without a neighbour.
        mesh.polys[(size_t)record.firstPoly].neighbours[record.firstEdge] = (uint16_t)(record.secondPoly + 1);
        mesh.polys[(size_t)record.secondPoly].neighbours[record.secondEdge] =
            (uint16_t)(record.firstPoly + 1);
    }
}

// Works in two passes: the first counts what each section needs, the second fills one block laid
// out in that order. The result belongs to the caller. `dataSize` is set only on success.
uint8_t* WriteCarvedTile(const CarvePolyMesh& mesh, const dtMeshTile& tile, const float* centre,
                         int& dataSize)
{
    const dtTileHeader& baked = *tile.header;
    const bool heightMesh = (baked.flags & kNavTileHeightMeshFlag) != 0;
    const int64_t v = (int64_t)(mesh.verts.size() / 3);
    const int64_t p = (int64_t)mesh.polys.size();
    const int64_t g = baked.offMeshConCount;
    int64_t s = 0, e = 0, f = 0;
    for (size_t i = 0; i < mesh.polys.size(); ++i)
    {
        const CarvePoly& poly = mesh.polys[i];
        s += poly.vertCount;
        const int source = mesh.sources[i];
        // This condition must stay the same as the one in the writing loop below, or the detail
        // data would not fit the space counted here. Polygons that take it get a plain fan of
        // vertCount - 2 triangles and no detail vertices.
        if ((!heightMesh && poly.isNew) || source >= baked.detailMeshCount)
            f += poly.vertCount - 2;
        else
        {
            e += tile.detailMeshes[source].vertCount;
            f += tile.detailMeshes[source].triCount;
        }
    }
    // Vertex and polygon indices are 16 bits wide.
    if (v + 2 * g > 0xFFFF || p + g > 0x7FFF)
        return nullptr;
    // Each off-mesh connection adds two vertices, one polygon, four links and its stored record.
    // The sum is 64 bits wide so that the limit test below sees an overflow instead of a wrapped
    // value.
    const int64_t size = (int64_t)sizeof(dtTileHeader) + (v + 2 * g) * 12 +
                         (p + g) * (int64_t)sizeof(dtTilePoly) + (s + 4 * g) * (int64_t)sizeof(dtTileLink) +
                         p * (int64_t)sizeof(dtDetailSubMesh) + e * 12 + f * (int64_t)sizeof(dtDetailTri) +
                         g * (int64_t)sizeof(dtStoredOffMeshLink);
    if (size > 0x7FFFFFFF)
        return nullptr;
    uint8_t* data = static_cast<uint8_t*>(navAlloc((size_t)size));
    if (data == nullptr)
        return nullptr;
    // The link section is stepped over and not written below, so it stays zero.
    std::memset(data, 0, (size_t)size);

    dtTileHeader* header = reinterpret_cast<dtTileHeader*>(data);
    uint8_t* cursor = data + sizeof(dtTileHeader);
    float* verts = reinterpret_cast<float*>(cursor);
    cursor += (size_t)(v + 2 * g) * 12;
    dtTilePoly* polys = reinterpret_cast<dtTilePoly*>(cursor);
    cursor += (size_t)(p + g) * sizeof(dtTilePoly);
    // The section order here must match the terms of the size above and the layout the tile reader
    // expects.
    cursor += (size_t)(s + 4 * g) * sizeof(dtTileLink);
    dtDetailSubMesh* meshes = reinterpret_cast<dtDetailSubMesh*>(cursor);
    cursor += (size_t)p * sizeof(dtDetailSubMesh);
    float* detailVerts = reinterpret_cast<float*>(cursor);
    cursor += (size_t)e * 12;
    dtDetailTri* detailTris = reinterpret_cast<dtDetailTri*>(cursor);
    cursor += (size_t)f * sizeof(dtDetailTri);
    dtStoredOffMeshLink* links = reinterpret_cast<dtStoredOffMeshLink*>(cursor);

    for (int64_t i = 0; i < v; ++i)
        NavVAdd(&verts[i * 3], centre, &mesh.verts[(size_t)i * 3]);

    uint32_t nextVert = 0, nextTri = 0;
    for (int64_t i = 0; i < p; ++i)
    {
        const CarvePoly& source = mesh.polys[(size_t)i];
        const int sourceIndex = mesh.sources[(size_t)i];
        const dtTilePoly& bakedPoly = tile.polys[sourceIndex];
        dtTilePoly& poly = polys[i];
        poly.firstLink = 0;
        const uint8_t area = bakedPoly.areaAndType & 0x3F;
        poly.flags = NavAreaFlag(area);
        poly.areaAndType = area;
        poly.vertCount = (uint8_t)source.vertCount;
        for (uint32_t k = 0; k < source.vertCount; ++k)
        {
            poly.verts[k] = source.verts[k];
            poly.neis[k] = source.neighbours[k];
            // Only edges without an inner neighbour can be portals to another tile. Both ends must
            // lie on the same border, so an edge that merely touches it with one corner stays a
            // wall. The codes 0, 2, 4 and 6 stand for +x, +z, -x and -z.
            if (poly.neis[k] != 0)
                continue;
            const float* a = &verts[source.verts[k] * 3];
            const float* b = &verts[source.verts[(k + 1) % source.vertCount] * 3];
            auto near = [](float x, float y) { return std::fabs(x - y) <= kCarveBorderTolerance; };
            if (near(a[0], baked.bmax[0]) && near(b[0], baked.bmax[0]))
                poly.neis[k] = kNavExternalLink | 0;
            else if (near(a[2], baked.bmax[2]) && near(b[2], baked.bmax[2]))
                poly.neis[k] = kNavExternalLink | 2;
            else if (near(a[0], baked.bmin[0]) && near(b[0], baked.bmin[0]))
                poly.neis[k] = kNavExternalLink | 4;
            else if (near(a[2], baked.bmin[2]) && near(b[2], baked.bmin[2]))
                poly.neis[k] = kNavExternalLink | 6;
        }

        dtDetailSubMesh& detail = meshes[i];
        if ((!heightMesh && source.isNew) || sourceIndex >= baked.detailMeshCount)
        {
            detail.vertBase = 0;
            detail.triBase = nextTri;
            detail.vertCount = 0;
            detail.triCount = (uint16_t)(source.vertCount - 2);
            // Fans the polygon from its first corner; five corners give (0,1,2), (0,2,3), (0,3,4).
            // The flag bits mark triangle edges on the outline: 4 for the outer edge, 1 for the
            // first triangle's leading edge, 16 for the last one's closing edge, so a lone
            // triangle gets 21.
            for (uint32_t j = 0; j + 2 < source.vertCount; ++j)
            {
                dtDetailTri& tri = detailTris[nextTri++];
                tri.v[0] = 0;
                tri.v[1] = (uint16_t)(j + 1);
                tri.v[2] = (uint16_t)(j + 2);
                tri.flags = (uint16_t)(4 | (j == 0 ? 1 : 0) | (j + 3 == source.vertCount ? 16 : 0));
            }
            continue;
        }
        const dtDetailSubMesh& bakedDetail = tile.detailMeshes[sourceIndex];
        detail.vertBase = nextVert;
        detail.triBase = nextTri;
        detail.vertCount = bakedDetail.vertCount;
        detail.triCount = bakedDetail.triCount;
        std::memcpy(&detailVerts[nextVert * 3], &tile.detailVerts[bakedDetail.vertBase * 3],
                    sizeof(float) * 3 * bakedDetail.vertCount);
        nextVert += bakedDetail.vertCount;
        // Detail vertices are numbered after the polygon's corners, so a piece with another corner
        // count needs its indices moved. Index 7 over a baked polygon of 4 corners is detail
        // vertex 3; for a piece of 5 corners it becomes 8.
        const int shift = heightMesh ? (int)source.vertCount - (int)bakedPoly.vertCount : 0;
        for (int t = 0; t < bakedDetail.triCount; ++t)
        {
            dtDetailTri tri = tile.detailTris[bakedDetail.triBase + t];
            if (heightMesh)
            {
                for (uint16_t& index : tri.v)
                    index = (uint16_t)(index + shift);
                tri.flags = 0;
            }
            detailTris[nextTri++] = tri;
        }
    }

    for (int64_t i = 0; i < g; ++i)
    {
        const dtStoredOffMeshLink& bakedLink = tile.offMeshCons[i];
        const dtTilePoly& bakedPoly = tile.polys[bakedLink.poly];
        // End points are copied straight from the baked tile, so they are not rounded to the grid.
        // They follow the v ground vertices in pairs: with v = 100, connection 1 uses 102 and 103.
        NavVCopy(&verts[(v + 2 * i) * 3], &tile.verts[bakedPoly.verts[0] * 3]);
        NavVCopy(&verts[(v + 2 * i + 1) * 3], &tile.verts[bakedPoly.verts[1] * 3]);
        dtTilePoly& poly = polys[p + i];
        poly = bakedPoly;
        poly.firstLink = 0;
        poly.vertCount = 2;
        poly.verts[0] = (uint16_t)(v + 2 * i);
        poly.verts[1] = (uint16_t)(v + 2 * i + 1);
        links[i] = bakedLink;
        // Connections now follow the p ground polygons, whose number has changed, so the baked
        // polygon index no longer applies.
        links[i].poly = (uint16_t)(p + i);
    }

    *header = baked;
    header->polyCount = (int32_t)(p + g);
    header->vertCount = (int32_t)(v + 2 * g);
    header->maxLinkCount = (int32_t)(s + 4 * g);
    header->detailMeshCount = (int32_t)p;
    header->detailVertCount = (int32_t)e;
    header->detailTriCount = (int32_t)f;
    // No bounding volume tree is written, as the baked one describes the old polygons. Fields not
    // set here keep their baked values.
    header->bvNodeCount = 0;
    header->offMeshConCount = (int32_t)g;
    header->offMeshBase = (int32_t)p;
    dataSize = (int)size;
    return data;
}

// Replaces a tile by a copy with the obstacles cut out. Each obstacle takes 16 floats of matrix, 3
// of half sizes and 6 of bounds (minimum, then maximum).
void CarveTile(dtMeshTile* tile, dtNavMesh& mesh, int count, const float* matrices, const float* halfSizes,
               const float* bounds)
{
    if (tile == nullptr || tile->header == nullptr || count <= 0)
        return;
    const dtTileHeader& header = *tile->header;
    float centre[3];
    NavVAdd(centre, header.bmin, header.bmax);
    // Working around the tile's centre keeps coordinates small, so that floats resolve the 1 cm
    // grid even far from the world's origin.
    NavVScale(centre, centre, 0.5f);
    std::vector<CarveHull> hulls;
    for (int i = 0; i < count; ++i)
    {
        CarveHull hull;
        // An obstacle with a collapsed axis is skipped and the others still carve.
        if (BuildCarveHull(&matrices[i * 16], &halfSizes[i * 3], &bounds[i * 6], centre,
                           header.walkableRadius, header.walkableHeight, hull))
            hulls.push_back(std::move(hull));
    }
    CarvePolyMesh polyMesh;
    BuildCarvePolyMesh(*tile, centre, polyMesh);
    // When no polygon meets a hull the tile is left in place and its reference stays untouched.
    if (!CarvePolygons(polyMesh, hulls))
        return;
    RemoveDegeneratePolys(polyMesh);
    BuildNeighbourLinks(polyMesh);
    // Polygons beyond the reference's polygon bits could not be named.
    if (polyMesh.polys.size() + (size_t)header.offMeshConCount > (size_t)NavBitMask(mesh.getPolyBits()) + 1)
        return;
    int dataSize = 0;
    uint8_t* data = WriteCarvedTile(polyMesh, *tile, centre, dataSize);
    // The new data is complete before the old tile is removed, so a failure up to here leaves the
    // mesh as it was.
    if (data == nullptr)
        return;
    // The reference is taken before the removal and passed to the add, asking for the new tile to
    // take the same one. The old tile's header must not be read after the removal.
    const dtRef ref = mesh.getTileRef(tile);
    mesh.removeTile(ref, nullptr, nullptr);
    // The mesh takes ownership of the bytes only when the add succeeds, so otherwise they are
    // freed here.
    if (NavStatusFailed(mesh.AddNavMeshTile(data, dataSize, kNavTileOwnsData, ref, nullptr)))
        navFree(data);
}
